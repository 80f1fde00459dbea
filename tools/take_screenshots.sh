#!/usr/bin/env bash
# Pictures of one level a chapter as a player first sees it (the window's path, every frame
# drawn, 60 frames in, every level open), for the README and reviews.
# Usage: tools/take_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshots}
mkdir -p "$out"
for level in 9 14 27 36 43; do
  data=$(mktemp -d)
  echo '{"values": {"StarsXmlCreated": 1, "TotalNumberOfCoins": 500, "MaxLevelReached": 45}, "version": 1}' \
    > "$data/prefs.json"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/brasvel" --scene "$level" --size 1280x720 \
    --frames 60 --screenshot "$out/level$level.png" --data-dir "$data" >/dev/null
  rm -rf "$data"
done
echo "screenshots in $out"
