#!/usr/bin/env bash
# Runs the main test suite again and again on a busy machine: three busy
# loops per processor run beside it the whole time. Tests must hold there
# too: they wait on what the game reports, never on a time budget being
# enough. Prints every test that failed in any run, with how many runs it
# failed in, and exits non-zero if any did.
#   tools/soak-tests.sh [runs] [ctest options...]   (default 3 runs, every test)
#   e.g. tools/soak-tests.sh 5 -L gl                 (the window tests only)
# Each run's output is kept in build-test/soak/run-<n>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/soak-tests.sh [runs] [ctest options...]" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))
bash tools/deps.sh
jobs="$(nproc)"

# The same build as tools/run-tests.sh makes (the sanitizer and fuzz builds
# are left out: the soak is about the main suite).
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build-test -j"$jobs"

export SDL_AUDIODRIVER=dummy BRINDLEMOOR_NO_DIALOGS=1
ctest_cmd=(ctest --test-dir build-test --output-on-failure -j"$jobs" "$@")
if [ -z "${DISPLAY:-}" ] && ! grep -q '^BRINDLEMOOR_TEST_DISPLAYS:STRING=OWN$' build-test/CMakeCache.txt; then
  ctest_cmd=(xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_cmd[@]}")
fi

# The busy loops live exactly as long as this script, however it ends.
busy=()
stop_busy() {
  if [ ${#busy[@]} -gt 0 ]; then
    kill "${busy[@]}" 2>/dev/null || true
    wait "${busy[@]}" 2>/dev/null || true
    busy=()
  fi
}
trap stop_busy EXIT
trap 'exit 143' TERM INT HUP
for ((i = 0; i < 3 * jobs; ++i)); do
  (while :; do :; done) &
  busy+=($!)
done
echo "soak: ${#busy[@]} busy loops on $jobs processors, $runs runs"

logs=build-test/soak
mkdir -p "$logs"
failed_list="build-test/Testing/Temporary/LastTestsFailed.log"
declare -A failures=()
broken_runs=0
for ((run = 1; run <= runs; ++run)); do
  start=$SECONDS
  echo "-- run $run of $runs (load $(cut -d' ' -f1-3 /proc/loadavg))"
  rm -f "$failed_list"
  status=0
  "${ctest_cmd[@]}" >"$logs/run-$run.log" 2>&1 || status=$?
  found=0
  if [ -f "$failed_list" ]; then
    # Lines of "<number>:<test name>".
    while IFS= read -r line; do
      name="${line#*:}"
      [ -n "$name" ] || continue
      failures["$name"]=$((${failures["$name"]:-0} + 1))
      found=$((found + 1))
      echo "   failed: $name"
    done <"$failed_list"
  fi
  if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then
    echo "   ctest failed (status $status) without naming a test"
    broken_runs=$((broken_runs + 1))
  fi
  echo "   run $run: $found failed, $((SECONDS - start)) s ($logs/run-$run.log)"
done
stop_busy

echo "== soak summary: $runs runs beside $((3 * jobs)) busy loops"
if [ ${#failures[@]} -eq 0 ] && [ "$broken_runs" -eq 0 ]; then
  echo "every test passed in every run"
  exit 0
fi
for name in "${!failures[@]}"; do
  echo "${failures[$name]} $name"
done | sort -k1,1nr -k2 | while read -r n name; do
  echo "FAILED in $n of $runs runs: $name"
done
[ "$broken_runs" -eq 0 ] || echo "$broken_runs runs ended without naming a failed test"
exit 1
