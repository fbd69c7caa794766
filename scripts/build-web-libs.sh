#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype, harfbuzz, libpng, zlib, libogg, libvorbis) for wasm
# with Debian's emscripten, from Debian's own source packages (apt-get source).
#
# The result goes to a cache outside the work tree, one folder per key: the
# source package versions, the compiler's version and the common flags. Each
# library is built once per text of its recipe (a function below): a second
# run only prints the folder. Prints, as its last line, the prefix to pass as
# RUNWAY_WEB_PREFIX.
#
#   scripts/build-web-libs.sh            build (or reuse) and print the prefix
#   RUNWAY_WEB_CACHE=DIR                 cache root (default ~/.cache/runway-web)
#   RUNWAY_WEB_JOBS=N                    parallel jobs (default: cores, at most 6)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=web-env.sh
. "$here/web-env.sh"

# Source package -> what to build. libpng's source package is libpng1.6.
sources=(zlib libpng1.6 libogg libvorbis freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer nettle)

jobs="${RUNWAY_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 6 ] && jobs=6

versions=""
for s in "${sources[@]}"; do
  v="$(apt-cache showsrc "$s" 2>/dev/null | awk '/^Version:/ {print $2; exit}')"
  if [ -z "$v" ]; then
    echo "build-web-libs: apt knows no source package '$s'; run scripts/install-deps.sh --web first" >&2
    exit 1
  fi
  versions+="$s=$v "
done
flags="-O2"
key="$( { echo "$versions"; emcc --version 2>/dev/null | sed -n 1p; echo "$flags"; cat "$here/web-env.sh"; } | sha256sum | cut -c1-16)"
root="${RUNWAY_WEB_CACHE:-$HOME/.cache/runway-web}"
out="$root/libs-$key"
prefix="$out/prefix"
mkdir -p "$out/src" "$prefix"
log="$out/build.log"

fetch() {  # fetch SOURCE -> prints the unpacked folder
  local s="$1" dir
  rm -rf "${out:?}/src/$s"
  mkdir -p "$out/src/$s"
  (cd "$out/src/$s" && apt-get source -qq "$s" >>"$log" 2>&1)
  dir="$(find "$out/src/$s" -mindepth 1 -maxdepth 1 -type d | head -1)"
  [ -n "$dir" ] || { echo "build-web-libs: apt-get source $s unpacked nothing" >&2; return 1; }
  echo "$dir"
}

common_cmake=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$RUNWAY_WEB_NODE_EMULATOR"
)

cmake_build() {  # cmake_build SRC_DIR [cmake args...]
  local src="$1"; shift
  emcmake cmake -S "$src" -B "$src/_build" "${common_cmake[@]}" "$@" >>"$log" 2>&1
  cmake --build "$src/_build" -j "$jobs" >>"$log" 2>&1
  cmake --install "$src/_build" >>"$log" 2>&1
}

trap 'echo "build-web-libs: failed; the log is $log (its end follows)" >&2; tail -40 "$log" >&2' ERR

sdl_dir="-DSDL2_DIR=$prefix/lib/cmake/SDL2"

build_zlib() {
  local src
  src="$(fetch zlib)"
  # Debian's zlib builds with its own configure script, not CMake.
  (cd "$src" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 \
     && emmake make -j "$jobs" libz.a >>"$log" 2>&1 && emmake make install >>"$log" 2>&1)
}

build_libpng() {
  local src
  src="$(fetch libpng1.6)"
  cmake_build "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DSKIP_INSTALL_PROGRAMS=ON
}

build_libogg() {
  local src
  src="$(fetch libogg)"
  cmake_build "$src" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_libvorbis() {
  local src
  src="$(fetch libvorbis)"
  cmake_build "$src" -DOGG_ROOT="$prefix" -DBUILD_TESTING=OFF
}

build_freetype() {
  local src
  src="$(fetch freetype)"
  cmake_build "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}

build_harfbuzz() {
  local src
  src="$(fetch harfbuzz)"
  cmake_build "$src" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}

build_SDL2() {
  local src
  src="$(fetch libsdl2)"
  # No threads: the page must run from any static host, without the headers
  # SharedArrayBuffer needs.
  cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_TESTS=OFF -DSDL_INSTALL_TESTS=OFF

}

build_SDL2_image() {
  local src
  src="$(fetch libsdl2-image)"
  cmake_build "$src" "$sdl_dir" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_SDL2_ttf() {
  local src
  src="$(fetch libsdl2-ttf)"
  cmake_build "$src" "$sdl_dir" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}

build_SDL2_mixer() {
  local src
  src="$(fetch libsdl2-mixer)"
  cmake_build "$src" "$sdl_dir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DVorbis_ROOT="$prefix" -DOgg_ROOT="$prefix"
}

build_nettle() {
  local src
  src="$(fetch nettle)"
  # SHA-256 is all the game takes from it: no public-key half (it needs GMP), no assembly.
  (cd "$src" && CFLAGS="$flags" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
     --disable-shared --enable-static --disable-assembler --disable-public-key --disable-openssl \
     --disable-documentation --disable-fat >>"$log" 2>&1 \
   && emmake make -j "$jobs" libnettle.a >>"$log" 2>&1 && emmake make install-headers >>"$log" 2>&1 \
   && cp libnettle.a "$prefix/lib/")
}

# Each library once per text of its recipe; a changed recipe builds that
# library again (and, as they may link it, those after it).
rebuilt=0
for entry in zlib:zlib libpng:libpng libogg:libogg libvorbis:libvorbis freetype:freetype harfbuzz:harfbuzz SDL2:SDL2 SDL2_image:SDL2_image SDL2_ttf:SDL2_ttf SDL2_mixer:SDL2_mixer nettle:nettle; do
  name="${entry%%:*}"
  fn="build_${entry#*:}"
  stamp="$out/done-$name-$(declare -f "$fn" | sha256sum | cut -c1-12)"
  if [ "$rebuilt" = 0 ] && [ -f "$stamp" ]; then continue; fi
  echo "build-web-libs:   $name" >&2
  rm -f "$out"/done-"$name"-*
  rm -rf "${out:?}/src/$name"
  "$fn"
  touch "$stamp"
  rebuilt=1
done

trap - ERR
rm -rf "${out:?}/src"
echo "$prefix"
