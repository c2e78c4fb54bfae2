#!/usr/bin/env bash
# Runs every test suite whole, in one process, twice over (--gtest_repeat=2).
# CTest gives each test a process of its own, so what one test leaves behind
# (a thing told once a run, a hook, a cache) reaches the next only here. A
# suite whose tests open windows gets a display of its own (own-display.sh);
# on one shared display such suites run one at a time. The build lists the
# suites in <build>/whole-tests/ (game_tests in cmake/Subsystem.cmake); each
# suite's output goes to <build>/whole-tests/logs/<suite>.log. The longest
# suites of the last run start first.
#   bash tools/run-whole-tests.sh [build folder] [jobs]   (build-test, nproc)
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
jobs="${2:-$(nproc)}"
# One name for the build folder however it was given (relative, absolute,
# through a link, with a trailing "/"): the lists and the times of the last
# run name each suite once, so no suite runs twice at the same time.
if ! build="$(cd "$build" 2>/dev/null && pwd -P)"; then
  echo "run-whole-tests.sh: no build folder ${1:-build-test}" >&2
  exit 1
fi
shopt -s nullglob
# Each configure of the build writes the lists anew and removes the old
# ones (cmake/Subsystem.cmake): a suite removed or renamed is not run.
lists=("$build"/whole-tests/*.txt)
if [ ${#lists[@]} -eq 0 ]; then
  echo "run-whole-tests.sh: no suites listed in $build/whole-tests: build first" >&2
  exit 1
fi
declare -A listed
for f in "${lists[@]}"; do listed["$f"]=1; done
export ROOT="$PWD" LOGS="$build/whole-tests/logs"
mkdir -p "$LOGS"
export SDL_AUDIODRIVER=dummy BRINDLEMOOR_NO_DIALOGS=1

whole() {
  local exe dir display name log start run
  IFS='|' read -r exe dir display <"$1"
  name="$(basename "$exe")"
  log="$LOGS/$name.log"
  start=$SECONDS
  case "$display" in
    OWN) run=("$ROOT/tools/own-display.sh" "$exe") ;;
    SHARED) run=(flock "$LOGS/display.lock" "$exe") ;;
    NONE) run=(env -u DISPLAY "$exe") ;;
    *) run=("$exe") ;;
  esac
  # A suite that hangs fails here instead of holding the run for good.
  (cd "$dir" && timeout 1800 "${run[@]}" --gtest_repeat=2) >"$log" 2>&1
  local status=$?
  echo "$((SECONDS - start)) $1" >>"$LOGS/times.new"
  if [ "$status" -eq 0 ]; then
    echo "$name: passed twice in $((SECONDS - start)) s"
    return 0
  fi
  echo "$name: FAILED with status $status after $((SECONDS - start)) s ($log):"
  grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+ \(' "$log" | sort -u | head -20
  tail -30 "$log"
  return 1
}
export -f whole

# The last run's longest first, then any suite new since. A time kept
# under another name of the build folder (an older run's) counts by the
# list's own name; one of a suite no longer listed is dropped.
rm -f "$LOGS/times.new"
{
  if [ -f "$LOGS/times" ]; then
    sort -rn "$LOGS/times" | cut -d' ' -f2- | while read -r f; do
      f="$(realpath -e -- "$f" 2>/dev/null)" && [ -n "${listed[$f]:-}" ] && echo "$f"
    done
  fi
  printf '%s\n' "${lists[@]}"
} | awk '!seen[$0]++' | xargs -d '\n' -P "$jobs" -n 1 bash -c 'whole "$1"' _
status=$?
mv -f "$LOGS/times.new" "$LOGS/times" 2>/dev/null
[ "$status" -eq 0 ] || { echo "Some suites failed run whole, twice"; exit 1; }
