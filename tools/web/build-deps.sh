#!/usr/bin/env bash
# Builds the game's libraries for the browser (SDL2 and its image, mixer and ttf companions,
# freetype, Box2D, pugixml, zlib; nlohmann-json's headers) from Debian's source packages with Debian's
# emscripten, into a prefix under the cache folder. The prefix is named after the versions of
# the sources, of emscripten and of this script, so it is built once and reused while they stay
# the same. Prints the prefix on the last line of standard output.
#
# Emscripten's own ports (-sUSE_SDL=2 and the like) download from the internet: never used here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
CACHE=${BRASVEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brasvel-web}
JOBS=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-4}}
SOURCES=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d pugixml zlib)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
say() { echo "[web-deps] $*" >&2; }

# The candidate source version of each package (the version apt-get source would fetch).
versions=""
for pkg in "${SOURCES[@]}"; do
  v=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { say "no source package $pkg (are the deb-src lines there?)"; exit 1; }
  versions+="$pkg=$v "
done
emver=$(dpkg-query -W -f='${Version}' emscripten)
jsonver=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
key=$( { echo "$versions"; echo "emscripten=$emver json=$jsonver"; cat "$0"; } | sha256sum | cut -c1-16)
P=$CACHE/$key/prefix
# One build at a time per cache: a second one waits and then reuses the first one's result.
mkdir -p "$CACHE"
exec 9>"$CACHE/lock"
flock 9
if [ -f "$CACHE/$key/done" ]; then
  say "reusing $P"
  echo "$P"
  exit 0
fi

say "building into $P ($versions emscripten=$emver)"
t0=$(date +%s)
W=$CACHE/$key/work
rm -rf "$CACHE/$key"
mkdir -p "$W/src" "$W/build" "$P/lib" "$P/include"
cd "$W/src"
# Fetch each at the newest version the mirror really has (a security update's source can lag).
for pkg in "${SOURCES[@]}"; do
  ok=0
  for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -Vru); do
    if apt-get source --download-only -q "$pkg=$v" >/dev/null 2>&1; then ok=1; break; fi
  done
  [ $ok = 1 ] || { say "cannot fetch the source of $pkg"; exit 1; }
done
for f in *.orig.tar.*; do
  case $f in *.asc | *ft2demos* | *ft2docs*) ;; *) tar xf "$f" ;; esac
done
src() { ls -d "$W/src/$1"-[0-9]*/ | head -1; }

cd "$W/build"
COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P"
  -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$P/lib/cmake/SDL2")
b() {
  local n=$1 s=$2 a
  shift 2
  a=$(date +%s)
  if emcmake cmake "${COMMON[@]}" -S "$s" -B "$n" "$@" >"$n.log" 2>&1 &&
    cmake --build "$n" -j "$JOBS" >>"$n.log" 2>&1 && cmake --install "$n" >>"$n.log" 2>&1; then
    say "built $n in $(($(date +%s) - a))s"
  else
    say "FAILED: $n (log: $W/build/$n.log)"
    tail -30 "$n.log" >&2
    return 1
  fi
}
b sdl2 "$(src SDL2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# zlib (shared replays are deflated; freetype's compressed fonts use the same copy, since its
# own bundled one clashes with it at the link) with its own configure script: its CMake project
# also makes a shared library of the same name, which a static-only toolchain builds twice over.
a=$(date +%s)
if (cd "$(src zlib)" && emconfigure ./configure --static --prefix="$P" &&
  emmake make -j "$JOBS" install) >zlib.log 2>&1; then
  say "built zlib in $(($(date +%s) - a))s"
else
  say "FAILED: zlib (log: $W/build/zlib.log)"
  tail -30 zlib.log >&2
  exit 1
fi
pids=()
b box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF &
pids+=($!)
b pugixml "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF &
pids+=($!)
b freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
pids+=($!)
# Only the formats the game's assets come in (PNG pictures; WAV and Ogg Vorbis sounds): every
# other decoder would be downloaded with the page and never run.
no_formats() { local prefix=$1 f; shift; for f in "$@"; do echo "-D${prefix}_$f=OFF"; done; }
b sdl2image "$(src SDL2_image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  $(no_formats SDL2IMAGE AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV) &
pids+=($!)
b sdl2mixer "$(src SDL2_mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
  $(no_formats SDL2MIXER FLAC MP3) &
pids+=($!)
for p in "${pids[@]}"; do wait "$p"; done
b sdl2ttf "$(src SDL2_ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF

# nlohmann-json is headers only: the desktop package's headers and config serve as they are.
cp -r /usr/include/nlohmann "$P/include/"
mkdir -p "$P/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$P/share/cmake/"

rm -rf "$W"
touch "$CACHE/$key/done"
say "done in $(($(date +%s) - t0))s"
echo "$P"
