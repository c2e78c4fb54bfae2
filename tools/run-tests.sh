#!/usr/bin/env bash
# Builds everything and runs every test. Each window test runs on an Xvfb
# display of its own (tools/own-display.sh); without Xvfb they share one
# display and run one at a time. Audio uses SDL's dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs="$(nproc)"
step() { echo "-- $1: $((SECONDS - step_start)) s (${SECONDS} s in all)"; step_start=$SECONDS; }
step_start=$SECONDS

# The sanitizer and fuzz builds need nothing from the main one: they build in
# the background at the lowest priority, on what the main build and its tests
# leave of the processors, and run their tests after the main tests.
mkdir -p build-test
side_log=build-test/side-builds.log
setsid bash -c 'nice -n 19 bash tools/run-sanitized-tests.sh --build && nice -n 19 bash tools/fuzz.sh --build' \
  >"$side_log" 2>&1 &
side=$!
# A failed main build or test leaves no compilers running behind it.
trap 'kill -- -"$side" 2>/dev/null || true' EXIT

# ccache (installed by deps.sh) makes a second run on the same machine quick.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build-test -j"$jobs"
step "main build"
# Message boxes must never wait for a click during tests; a test that lets
# them through answers them.
export SDL_AUDIODRIVER=dummy BRINDLEMOOR_NO_DIALOGS=1
if [ -z "${DISPLAY:-}" ] && ! grep -q '^BRINDLEMOOR_TEST_DISPLAYS:STRING=OWN$' build-test/CMakeCache.txt; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-test --output-on-failure -j"$jobs"
else
  ctest --test-dir build-test --output-on-failure -j"$jobs"
fi
step "main tests"
# Every suite once more, whole in one process and twice over: CTest runs
# each test in a process of its own, where what one test leaves behind for
# the next is never seen. The real game's suite is left out (SEPARATE).
if [ -z "${DISPLAY:-}" ] && ! grep -q '^BRINDLEMOOR_TEST_DISPLAYS:STRING=OWN$' build-test/CMakeCache.txt; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash tools/run-whole-tests.sh build-test "$jobs"
else
  bash tools/run-whole-tests.sh build-test "$jobs"
fi
step "whole suites, twice"

if ! wait "$side"; then
  echo "The sanitizer or fuzz build failed ($side_log):"
  tail -60 "$side_log"
  exit 1
fi
step "rest of the sanitizer and fuzz builds"
# The file readers' tests once more under AddressSanitizer and UBSan.
bash tools/run-sanitized-tests.sh
step "sanitizer tests"
# Every file reader's fuzz target over its seed corpus, then a few seconds of
# new inputs, all targets at once (longer runs: bash tools/fuzz.sh 600).
bash tools/fuzz.sh 10
step "fuzzing"
