#!/usr/bin/env bash
# Walks the whole quest headless from a new player through the game's real
# flow: every level first won by the level checker's headless player on all
# cores, then the flow from story 1 to the end credits and the main menu, the
# profile saved and read back at every stage boundary. Prints one summary
# line. Extra arguments go to the walk (--to-level N, --verbose, --no-check).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$(nproc)" --target questwalk >/dev/null
exec build-test/bin/questwalk --jobs "$(nproc)" "$@"
