#!/usr/bin/env bash
# Measures every sound with sox: length, peak and RMS level; flags clipping
# and, for music, the jump across the loop seam.
set -euo pipefail
res="$(cd "$(dirname "$0")/../.." && pwd)"
printf '%-34s %7s %7s %7s %s\n' file seconds peak rmsdB note
for f in "$res"/sfx/*.ogg "$res"/music/*.ogg; do
  stat=$(sox "$f" -n stat 2>&1)
  len=$(awk '/Length/ {print $3}' <<<"$stat")
  peak=$(awk '/Maximum amplitude/ {a=$3} /Minimum amplitude/ {b=-$3} END {print (a>b?a:b)}' <<<"$stat")
  rms=$(awk '/RMS     amplitude/ {print 20*log($3)/log(10)}' <<<"$stat")
  note=""
  awk -v p="$peak" 'BEGIN {exit !(p >= 0.999)}' && note="CLIPS"
  case "$f" in
    */music/*)
      # The loop joins the last sample to the first: that step should be no
      # bigger than the ordinary steps between neighbouring samples.
      note="$note seam=$(sox "$f" -t f32 -c 1 - 2>/dev/null | python3 -c '
import sys, array
a = array.array("f"); a.frombytes(sys.stdin.buffer.read())
steps = sorted(abs(a[i + 1] - a[i]) for i in range(0, len(a) - 1, 7))
print("%.4f/p99.9=%.4f" % (abs(a[0] - a[-1]), steps[int(len(steps) * 0.999)]))')"
      ;;
  esac
  printf '%-34s %7.2f %7.3f %7.1f %s\n' "${f#$res/}" "$len" "$peak" "$rms" "$note"
done
du -ch "$res"/sfx/*.ogg "$res"/music/*.ogg | tail -1
