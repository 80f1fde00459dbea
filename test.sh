#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# Usage: ./test.sh [build-dir] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
# Every C++ source must be clang-formatted (checked where the tree is a git checkout).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
fi
# Includes follow the layering: the engine knows no game folder, a subsystem only those below it.
python3 tools/check_layers.py .
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DBRASVEL_WERROR=ON "$@" >/dev/null
cmake --build "$dir"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
