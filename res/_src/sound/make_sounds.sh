#!/usr/bin/env bash
# Renders every effect and music track of the game and encodes them into
# res/sfx and res/music (Ogg Vorbis). Needs g++, oggenc and sox.
#   bash res/_src/sound/make_sounds.sh [sfx|music]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
res="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/synth" "$here/synth.cpp"
mkdir -p "$work/sfx" "$work/music" "$res/sfx" "$res/music"
"$work/synth" "$work" "${1:-}"
for f in "$work"/sfx/*.wav; do
  [ -e "$f" ] || continue
  oggenc -Q -q 3 -o "$res/sfx/$(basename "${f%.wav}").ogg" "$f"
done
for f in "$work"/music/*.wav; do
  [ -e "$f" ] || continue
  oggenc -Q -q 2 -o "$res/music/$(basename "${f%.wav}").ogg" "$f"
done
bash "$here/check_sounds.sh"
