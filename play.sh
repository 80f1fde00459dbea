#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
# The same configuration as ./test.sh, so one build folder serves both without a rebuild.
cmake -S . -B build -G Ninja -DBRASVEL_WERROR=ON >/dev/null
cmake --build build --target brasvel
exec ./build/brasvel "$@"
