#!/usr/bin/env bash
# Builds the level editor and starts it (it reads the game's resource folder,
# and browses, loads and saves the quest levels of this checkout's res/levels/quest/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMOOR_TESTS=OFF -DBRINDLEMOOR_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target brindlemoor-editor
exec build/bin/brindlemoor-editor
