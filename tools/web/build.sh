#!/usr/bin/env bash
# The game for the browser, in one command: installs what is missing (Debian's emscripten,
# chromium, ninja; deb-src lines for the library sources), builds the libraries once into the
# cache folder (tools/web/build-deps.sh), then the game with the same CMake project into
# build-web/: index.html, index.js, index.wasm, index.data (the assets the game starts with) and
# later.data (the later chapters' art, fetched after the start), and prints the download size.
# Usage: tools/web/build.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build-web}
say() { echo "[web] $*" >&2; }
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# apt-get source needs deb-src lines: mirror the deb lines that are there.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  say "adding deb-src lines"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  need_update=1
fi
packages=(emscripten chromium cmake ninja-build nlohmann-json3-dev dpkg-dev fonttools fonts-dejavu-core
  vorbis-tools optipng)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  "${sudo_cmd[@]}" apt-get update -q >/dev/null
fi
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
# Debian's emscripten runs its JavaScript tools with node: they need Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$("$root/tools/web/build-deps.sh" | tail -1)
say "libraries: $prefix"
mkdir -p "$out"
# A build folder configured against other libraries (before an update or a change of their
# options) keeps their paths in its cache: it is configured afresh.
if [ -f "$out/CMakeCache.txt" ] && ! grep -qF "SDL2_DIR:PATH=$prefix/" "$out/CMakeCache.txt"; then
  say "libraries changed: configuring $out afresh"
  rm -rf "$out/CMakeCache.txt" "$out/CMakeFiles"
fi
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$out/configure.log" 2>&1 ||
  { tail -40 "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
ls -l "$out"/index.html "$out"/index.js "$out"/index.wasm "$out"/index.data "$out"/later.data >&2
# What a visitor downloads before the game starts, against the goal of under 3 MiB.
node "$root/tools/web/page-size.mjs" "$out" >&2
