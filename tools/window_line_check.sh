#!/usr/bin/env bash
# The drawn line shows in a real window: a level is played under Xvfb with the mouse driven by
# xdotool along an exactly straight horizontal stroke (the shape that once drew transparent in
# every windowed frame), the game saves its picture as it quits, and the picture must show the
# line's colour along the stroke where a picture of the level without it does not.
# Level 1 (freehand) is stopped with the button still held, level 4 (straight strokes) after
# the release.
# Usage: tools/window_line_check.sh [build-dir]   (needs xvfb and xdotool, which tools/setup.sh installs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/brasvel"
work=$(mktemp -d)
# Xvfb picks a free display itself and names it on the descriptor it is given.
exec 3> >(cat >"$work/display")
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=dummy

# check NAME SCENE Y X0 X1 RELEASE: plays the stroke in a window and checks its picture.
check() {
  local name=$1 scene=$2 y=$3 x0=$4 x1=$5 release=$6
  "$game" --headless --scene "$scene" --size 1280x720 --frames 40 --data-dir "$work/bare-$name" \
    --log "$work/bare-$name.log" --screenshot "$work/bare-$name.png" >/dev/null 2>&1
  "$game" --scene "$scene" --size 1280x720 --data-dir "$work/window-$name" \
    --log "$work/window-$name.log" --screenshot "$work/window-$name.png" 2>/dev/null &
  local pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  sleep 1.5  # the level settles before the finger comes down
  xdotool mousemove --window "$window" "$x0" "$y" mousedown 1
  for ((x = x0; x <= x1; x += 10)); do
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.017
  done
  sleep 0.3
  if [ "$release" = 1 ]; then xdotool mouseup 1; sleep 0.3; fi
  kill -TERM "$pid"  # SDL turns it into a quit: the picture is saved on the way out
  wait "$pid" || { echo "window line check: the $name run failed"; exit 1; }
  [ "$release" = 1 ] || xdotool mouseup 1
  python3 tools/line_in_picture.py "$work/window-$name.png" "$work/bare-$name.png" "$y" \
    "$x0" "$x1" || { echo "window line check: no line in the $name picture"; exit 1; }
}

check freehand-held 1 500 320 900 0
check straight-released 4 260 350 750 1
echo "window line check: the straight stroke shows along its length in a window"
