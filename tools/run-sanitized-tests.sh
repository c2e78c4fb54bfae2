#!/usr/bin/env bash
# The readers' tests again (core, platform, gui, board), built with AddressSanitizer
# and UndefinedBehaviorSanitizer, so that damaged and hostile files are read
# without a stray byte. Leak detection is off: the system's GL and font
# libraries keep some memory to the end on purpose. GL tests run elsewhere.
#   bash tools/run-sanitized-tests.sh [--build]   (--build: build, run nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMOOR_SANITIZE=ON \
  -DBRINDLEMOOR_BENCH=OFF -DBRINDLEMOOR_TEST_DISPLAYS=NONE "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)" --target core_tests platform_tests gui_tests board_tests resources
[ "${1:-}" = --build ] && exit 0
export SDL_AUDIODRIVER=dummy BRINDLEMOOR_NO_DIALOGS=1 ASAN_OPTIONS=detect_leaks=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
unset DISPLAY
exec ctest --test-dir build-asan -L '^(core|platform|gui|board)$' -E '^GL' --output-on-failure -j"$(nproc)"
