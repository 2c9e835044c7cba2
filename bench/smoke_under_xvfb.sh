#!/usr/bin/env bash
# Runs a benchmark with a few frames as a test: on the X display given, else under
# xvfb-run. Without either it reports the test as skipped (77), except in CI, whose set-up
# installs Xvfb: there a missing X server fails the test rather than hide it.
set -uo pipefail
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  if [[ -n "${CI:-}" ]]; then
    echo "failed: no X display and no xvfb-run (scripts/setup.sh installs xvfb and xauth)"
    exit 1
  fi
  echo "skipped: no X display and no xvfb-run"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
