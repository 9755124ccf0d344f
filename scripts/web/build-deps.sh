#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType and HarfBuzz,
# SDL2_mixer, SDL2_image, Box2D, SQLite, FriBidi) from Debian's own sources with emscripten,
# into a cache folder outside the clone that later runs reuse. Each library is built once;
# delete its stamp (or the whole cache) to build it again.
#   MERGELINE_WEB_CACHE  the cache folder (default: ~/.cache/mergeline-web)
#   JOBS                 parallel compile jobs (default: nproc)
set -euo pipefail

cache=${MERGELINE_WEB_CACHE:-$HOME/.cache/mergeline-web}
prefix=$cache/prefix
src=$cache/src
work=$cache/work
jobs=${JOBS:-$(nproc)}
mkdir -p "$prefix" "$src" "$work"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Every object of the game and its libraries: threads on (the store, the networks and the
# analytics writer run on their own threads), optimised for size and speed.
flags="-pthread -O2"
export CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="-pthread"

log() { echo "web-deps: $*"; }

# Debian's sources need deb-src lines; the script adds them once.
ensure_sources() {
  local list=/etc/apt/sources.list.d/mergeline-src.sources
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  log "adding Debian's source lines ($list)"
  "${sudo[@]}" tee "$list" >/dev/null <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  "${sudo[@]}" apt-get update -qq
}

# Unpacks the Debian source package into $work/<package> (with Debian's patches applied).
unpack() {
  local package=$1
  if [ -d "$work/$package" ]; then return; fi
  if ! ls "$src/${package}"_*.dsc >/dev/null 2>&1; then
    ensure_sources
    (cd "$src" && apt-get source -qq --download-only "$package")
  fi
  local dsc
  dsc=$(ls "$src/${package}"_*.dsc | head -1)
  rm -rf "$work/$package.tmp"
  dpkg-source --no-check -x "$dsc" "$work/$package.tmp" >/dev/null
  mv "$work/$package.tmp" "$work/$package"
}

stamp() { [ -f "$prefix/.built-$1" ]; }
done_stamp() { touch "$prefix/.built-$1"; log "$1 built"; }

cmake_build() {  # package, cmake arguments...
  local package=$1
  shift
  rm -rf "$work/$package/_web"
  emcmake cmake -S "$work/$package" -B "$work/$package/_web" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$package.configure.log" 2>&1 ||
    { tail -40 "$work/$package.configure.log"; exit 1; }
  cmake --build "$work/$package/_web" -j "$jobs" >"$work/$package.build.log" 2>&1 ||
    { tail -40 "$work/$package.build.log"; exit 1; }
  cmake --install "$work/$package/_web" >/dev/null
}

build_sdl2() {
  stamp sdl2 && return
  unpack libsdl2
  cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
  done_stamp sdl2
}

build_freetype() {
  stamp freetype && return
  unpack freetype
  cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  done_stamp freetype
}

build_harfbuzz() {
  stamp harfbuzz && return
  unpack harfbuzz
  cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
  done_stamp harfbuzz
}

build_sdl2_ttf() {
  stamp sdl2_ttf && return
  unpack libsdl2-ttf
  cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_stamp sdl2_ttf
}

build_sdl2_mixer() {
  stamp sdl2_mixer && return
  unpack libsdl2-mixer
  # The game's sounds are made in memory: no decoder is needed.
  cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_stamp sdl2_mixer
}

build_sdl2_image() {
  stamp sdl2_image && return
  unpack libsdl2-image
  # Only the formats SDL2_image decodes itself (BMP and friends); the game paints its art.
  cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  done_stamp sdl2_image
}

build_box2d() {
  stamp box2d && return
  unpack box2d
  cmake_build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  done_stamp box2d
}

build_sqlite() {
  stamp sqlite && return
  unpack sqlite3
  local d=$work/sqlite3
  # The amalgamation is generated on the host (tclsh), then compiled for the browser.
  if [ ! -f "$d/_host/sqlite3.c" ]; then
    mkdir -p "$d/_host"
    (cd "$d/_host" && CFLAGS= CXXFLAGS= LDFLAGS= ../configure >/dev/null 2>&1 &&
      make sqlite3.c >/dev/null 2>&1) || { echo "web-deps: sqlite amalgamation failed"; exit 1; }
  fi
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c "$d/_host/sqlite3.c" \
    -o "$d/_host/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$d/_host/sqlite3.o"
  cp "$d/_host/sqlite3.h" "$d/_host/sqlite3ext.h" "$prefix/include/"
  done_stamp sqlite
}

build_fribidi() {
  stamp fribidi && return
  unpack fribidi
  local d=$work/fribidi
  (cd "$d" && CC_FOR_BUILD=gcc emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" \
    --disable-shared --enable-static >"$work/fribidi.configure.log" 2>&1 &&
    emmake make -j "$jobs" -C lib >"$work/fribidi.build.log" 2>&1 &&
    emmake make -C lib install >/dev/null 2>&1 && make install-pkgconfigDATA >/dev/null 2>&1) ||
    { tail -40 "$work/fribidi.configure.log" "$work/fribidi.build.log" 2>/dev/null; exit 1; }
  done_stamp fribidi
}

# Header-only libraries: the host's Debian copies (nlohmann-json3-dev, libstb-dev) serve as is.
copy_headers() {
  stamp headers && return
  mkdir -p "$prefix/include/stb"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp /usr/include/stb/*.h "$prefix/include/stb/"
  done_stamp headers
}

copy_headers
build_sdl2
build_freetype
build_harfbuzz
build_sdl2_ttf
build_sdl2_mixer
build_sdl2_image
build_box2d
build_sqlite
build_fribidi
log "all libraries are in $prefix"
