#!/usr/bin/env bash
# Walks the whole quest headless from a new player through the game's real
# flow, pressing only what a child can: from story 1, every level played with
# real moves and won through its won screen, every jigsaw put together by
# dragging its pieces, to the end credits and the main menu, the profile
# saved and read back at every stage boundary. Prints a line for each won
# level and story, then one summary line.
# Extra arguments go to the walk (--to-level N, --from-level N, --verbose,
# --home DIR, --die-in STEP, --resume). A walk killed in a step and resumed
# needs the same --home for all its runs; the summary then counts over all:
#   tools/walk-quest.sh --from-level 190 --home /tmp/w --die-in story
#   tools/walk-quest.sh --home /tmp/w --resume --die-in credits
#   tools/walk-quest.sh --home /tmp/w --resume
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$(nproc)" --target questwalk >/dev/null
exec build-test/bin/questwalk "$@"
