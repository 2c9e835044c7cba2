#!/usr/bin/env bash
# Runs the fuzzers by hand: scripts/fuzz.sh [TARGET|all] [SECONDS]
# TARGET is a file name of tests/fuzz/targets/ without .cpp; "all", or none, runs every
# target one after the other. SECONDS per target (default 60), so `scripts/fuzz.sh all 20`
# runs each for 20 s. Builds the clang tree build-fuzz
# first. The targets change their working directory: every path handed over is absolute.
# New inputs collect in build-fuzz/corpus/<target>/, crashes in
# build-fuzz/artifacts/<target>/: a crash found is mended, then copied into
# tests/fuzz/corpus/<target>/ so the corpus test keeps it mended.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-}"
seconds="${2:-60}"
tree="$root/build-fuzz"
if [ -n "$target" ] && [ "$target" != all ]; then
  [ -f "$root/tests/fuzz/targets/$target.cpp" ] || { echo "fuzz: no target $target in tests/fuzz/targets/" >&2; exit 2; }
  targets=("$target")
else
  targets=()
  for source in "$root"/tests/fuzz/targets/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

bash "$root/scripts/setup.sh"
# The targets read the generated content of the plain tree.
[ -d "$root/build/run/assets" ] || bash "$root/scripts/build.sh" "$root/build"
if [ ! -f "$tree/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$tree" -G Ninja -DZV_FUZZ=ON -DZV_BUILD_TESTS=OFF \
    -DZV_BUILD_BENCH=OFF -DZV_GENERATE_CONTENT=OFF -DZV_RUN_DIR="$root/build/run" > /dev/null
fi
cmake --build "$tree" --parallel "${ZV_FUZZ_BUILD_JOBS:-6}"


export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for name in "${targets[@]}"; do
  work="$tree/corpus/$name"
  artifacts="$tree/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  case "$name" in
    chart | replay | save) dict=(-dict="$root/tests/fuzz/dict/json.dict") ;;
    atlas) dict=(-dict="$root/tests/fuzz/dict/atlas.dict") ;;
    texttable) dict=(-dict="$root/tests/fuzz/dict/text.dict") ;;
    modchart) dict=(-dict="$root/tests/fuzz/dict/lua.dict") ;;
    video) dict=(-dict="$root/tests/fuzz/dict/webm.dict") ;;
    *) dict=() ;;
  esac
  echo "fuzz: $name for ${seconds}s"
  "$tree/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" "$work" "$root/tests/fuzz/corpus/$name"
done
