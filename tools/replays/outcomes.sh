#!/usr/bin/env bash
# Plays every shipped level's stored solution headless and prints the line each play ends with
# ("Level N ended at frame F: won, S stars, at X Y", the position written exactly), one a level.
# The browser test plays the same replays in the browser build and expects the same lines.
# Usage: tools/replays/outcomes.sh [build-dir] > outcomes.txt
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for replay in assets/replays/level[0-9][0-9].txt; do
  n=$((10#$(basename "$replay" .txt | tr -dc 0-9)))
  line=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/brasvel" --headless --scene "$n" \
           --replay "$replay" --data-dir "$data/$n" --verbose 2>&1 |
         grep -m1 -E "^Level $n ended at frame" || true)
  echo "${line:-Level $n ended: no end line}"
done
