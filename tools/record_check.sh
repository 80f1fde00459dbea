#!/usr/bin/env bash
# What is proven headless is what a player gets: level 1 is played by hand in a real window
# (under Xvfb, the mouse driven by xdotool along the shipped winning line) while the game
# records it with --record; the recording is then played back headless, and both runs must
# end the same way (won, with the same stars).
# Usage: tools/record_check.sh [build-dir]   (needs xvfb and xdotool: tools/setup.sh --record)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/brasvel"
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The window: a player's session, recorded.
SDL_AUDIODRIVER=dummy "$game" --scene 1 --size 1280x720 --record "$work/hand.txt" \
  --data-dir "$work/window" --log "$work/window.log" 2>/dev/null &
pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
sleep 1.5  # the level settles before the finger comes down
# The shipped line, point by point, as a finger would draw it: about one point a frame.
points=$(grep -E '^[0-9]+ (down|held|up) ' assets/replays/level01.txt | awk '{print $3, $4}')
first=1
while read -r x y; do
  xdotool mousemove --window "$window" "${x%.*}" "${y%.*}"
  if [ $first = 1 ]; then xdotool mousedown 1; first=0; fi
  sleep 0.017
done <<<"$points"
xdotool mouseup 1
for _ in $(seq 200); do
  grep -qE 'Level Won!|Lose Level!' "$work/window.log" 2>/dev/null && break
  sleep 0.1
done
sleep 1
kill -TERM "$pid"  # SDL turns it into a quit: the recording is saved on the way out
wait "$pid" || true

outcome() { grep -E 'Level Won!|Lose Level!|Nr. of stars collected' "$1" | sort | uniq -c; }
[ -s "$work/hand.txt" ] || { echo "record check: no recording was saved"; exit 1; }
"$game" --headless --scene 1 --replay "$work/hand.txt" --frames "$(($(tail -n 1 "$work/hand.txt" | cut -d' ' -f1) + 900))" \
  --data-dir "$work/headless" --log "$work/headless.log" >/dev/null 2>&1
hand=$(outcome "$work/window.log")
replayed=$(outcome "$work/headless.log")
echo "in the window:"; echo "$hand"
echo "played back headless:"; echo "$replayed"
if ! grep -q 'Level Won!' <<<"$hand"; then echo "record check: the hand-drawn line did not win"; exit 1; fi
if [ "$hand" != "$replayed" ]; then echo "record check: the playback ended differently"; exit 1; fi
echo "record check: the recording plays back to the same outcome"
