#!/usr/bin/env bash
# Runs a benchmark with a few frames as a test: on the X display given, else under
# xvfb-run when it is installed; without either it reports the test as skipped (77).
set -uo pipefail
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: no X display and no xvfb-run"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
