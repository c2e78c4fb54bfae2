#!/usr/bin/env bash
# Builds everything and runs every test. GL tests need a display: without
# one, the whole run goes under Xvfb. Audio uses SDL's dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# ccache (installed by deps.sh) makes a second run on the same machine quick.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build-test -j"$(nproc)"
# Message boxes must never wait for a click during tests.
export SDL_AUDIODRIVER=dummy BRINDLEMOOR_NO_DIALOGS=1
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-test --output-on-failure -j"$(nproc)"
else
  ctest --test-dir build-test --output-on-failure -j"$(nproc)"
fi
# The file readers' tests once more under AddressSanitizer and UBSan.
bash tools/run-sanitized-tests.sh
# Every file reader's fuzz target over its seed corpus, then a few seconds of
# new inputs, all targets at once (longer runs: bash tools/fuzz.sh 600).
bash tools/fuzz.sh 10
