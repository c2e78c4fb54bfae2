#!/usr/bin/env bash
# Plays every quest level with the headless player, timed and relaxed, and
# as a young child would (ten seeds), on all cores, and prints the report
# table with the child's wins per stage. Extra arguments go to the checker
# (--sample, --levels "1 2 3", --think S, --margin SHARE, --child RUNS,
# --verbose, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$(nproc)" --target levelcheck >/dev/null
exec build-test/bin/levelcheck --jobs "$(nproc)" "$@"
