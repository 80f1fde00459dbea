#!/usr/bin/env bash
# Checks that the committed scenes, replays, art and the difficulty table are what their
# generators write today: runs each generator into a temporary folder and compares every file
# it writes with the committed one. Usage: tools/check_generated.sh [build-dir]  (the art needs brasvel_make_assets,
# built with -DBRASVEL_TOOLS=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# Every file under $1 must equal the same path under assets/.
compare() {
  local generated=$1 what=$2 f
  while IFS= read -r -d '' f; do
    local rel=${f#"$generated"/}
    if [ ! -f "assets/$rel" ]; then
      echo "$what: assets/$rel is written by its generator but not committed" >&2
      status=1
    elif ! cmp -s "$f" "assets/$rel"; then
      echo "$what: assets/$rel differs from what its generator writes" >&2
      status=1
    fi
  done < <(find "$generated" -type f -print0 | sort -z)
}

python3 tools/scenes/make_scenes.py "$tmp/scenes-out" >/dev/null
compare "$tmp/scenes-out" "scenes (tools/scenes/make_scenes.py)"
python3 tools/replays/make_replays.py "$tmp/replays-out" >/dev/null
compare "$tmp/replays-out" "replays (tools/replays/make_replays.py)"
if [ -x "$build/brasvel_make_assets" ]; then
  "$build/brasvel_make_assets" "$tmp/art-out" >/dev/null
  compare "$tmp/art-out" "art (tools/make_assets)"
else
  echo "art not checked: $build/brasvel_make_assets is missing (configure with -DBRASVEL_TOOLS=ON)" >&2
  status=1
fi
# The difficulty table: each level played with the same 2000 sampled strokes (about 90000
# short plays on every core, under a minute on a shared 15-core machine).
if [ -x "$build/brasvel_solver" ]; then
  "$build/brasvel_solver" --difficulty --table "$tmp/difficulty.md" >/dev/null
  if ! cmp -s "$tmp/difficulty.md" tools/solver/difficulty.md; then
    echo "difficulty: tools/solver/difficulty.md differs from what brasvel_solver --difficulty writes" >&2
    diff tools/solver/difficulty.md "$tmp/difficulty.md" >&2 || true
    status=1
  fi
else
  echo "difficulty not checked: $build/brasvel_solver is missing" >&2
  status=1
fi
# The game must get harder as it goes (the rules are in the checker).
if ! python3 tools/solver/check_curve.py tools/solver/difficulty.md >/dev/null; then
  echo "difficulty: the levels do not climb as they should:" >&2
  python3 tools/solver/check_curve.py tools/solver/difficulty.md >&2 || true
  status=1
fi
if [ $status -eq 0 ]; then echo "Generated assets match their generators."; fi
exit $status
