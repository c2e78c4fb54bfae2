#!/usr/bin/env bash
# Builds the file readers' fuzz targets (fuzz/, clang with libFuzzer,
# AddressSanitizer and UBSan) in build-fuzz/ and runs every target at once:
# first over its seed corpus (fuzz/corpus/<target>/), then on new inputs for
# [seconds] (default 60). New inputs that reach new code are kept in
# build-fuzz/corpus/<target>/; an input that breaks a target is written to
# build-fuzz/findings/<target>/ and the script fails. To keep a finding for
# good, fix the reader and copy its input into fuzz/corpus/<target>/.
# The build compiles all of src/ as well, so it is also the tree's clang
# build. BUILD_JOBS caps the compile jobs (default: every core).
#   bash tools/fuzz.sh [seconds] [target...]
#   bash tools/fuzz.sh --build        (build the targets, run nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
secs="${1:-60}"
shift || true
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMOOR_FUZZ=ON \
  -DBRINDLEMOOR_TESTS=OFF -DBRINDLEMOOR_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"${BUILD_JOBS:-$(nproc)}" --target fuzzers >/dev/null
[ "$secs" = --build ] && exit 0

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do
    name="$(basename "$src" .cpp)"
    [ -x "build-fuzz/fuzz/fuzz_$name" ] && targets+=("$name")
  done
fi

# Leaks stay on: a reader must give back what each input took.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy BRINDLEMOOR_NO_DIALOGS=1
unset DISPLAY
rm -rf build-fuzz/logs
mkdir -p build-fuzz/logs
pids=()
for name in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name" "fuzz/corpus/$name"
  # Absolute paths: some readers change the working folder while they read.
  # An input is a finding when it hangs a reader, not when a busy machine
  # (every target at once, beside the main tests) is slow to read it.
  "$root/build-fuzz/fuzz/fuzz_$name" -max_total_time="$secs" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$name/" \
    "$root/build-fuzz/corpus/$name" "$root/fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name="${targets[$i]}"
  log="build-fuzz/logs/$name.log"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
    echo "fuzz $name: ok, ${runs:-?} inputs, ${cov:-cov: ?}"
  else
    failed=1
    echo "fuzz $name: FAILED (input in build-fuzz/findings/$name/, log $log)"
    grep -v '^#[0-9]' "$log" | tail -40
  fi
done
exit "$failed"
