#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType, SDL2_image,
# SDL2_mixer, SQLite, OpenSSL's libcrypto) from Debian's own source packages with Debian's
# emscripten, into a prefix kept under build/. A second run reuses the prefix unless the
# listed source versions, the compiler or this recipe changed.
#
#   scripts/web-deps.sh [PREFIX]        # default build/web-deps/prefix; prints the prefix
#
# Needs the packages of scripts/install-deps.sh --web (emscripten, dpkg-dev, tcl) and a deb-src
# entry (that script adds one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="${1:-$root/build/web-deps/prefix}"
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")
work="$prefix-build"  # sources and build trees, beside the prefix they fill
# One build of a prefix at a time (run.sh and test.sh may start together).
exec 9>"$prefix.lock"
flock 9
jobs="${WEB_DEPS_JOBS:-8}"
# Debian's emcc runs its optimiser with Debian's node modules even under another node.
export NODE_PATH=/usr/share/nodejs

packages=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 openssl)

log() { echo "web-deps: $*" >&2; }
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-stable}")

# What the prefix depends on: this recipe, the compiler and every listed source version.
stamp_text() {
  sha256sum "$0" | cut -d' ' -f1
  emcc --version 2>/dev/null | head -1
  dpkg-query -W nlohmann-json3-dev 2>/dev/null
  for p in "${packages[@]}"; do
    echo "$p $(apt-cache showsrc --only-source "$p" 2>/dev/null | sed -n 's/^Version: //p' | tr '\n' ' ')"
  done
}
wanted=$(stamp_text)
if [[ -f "$prefix/.stamp" && "$(cat "$prefix/.stamp")" == "$wanted" ]]; then
  echo "$prefix"
  exit 0
fi

# Built beside the old prefix and moved into place at the end: an interrupted build leaves
# no half-filled prefix behind that a later run could take for finished.
final=$prefix
prefix="$final.new"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/b" "$prefix/lib" "$prefix/include"

# Fetches the source of a package into $work/src/NAME; when the newest listed version's files
# cannot be reached, the release suite's version instead.
fetch() {
  local p=$1 dir="$work/src/$1"
  mkdir -p "$dir"
  if ! (cd "$dir" && apt-get source -q --only-source "$p" >"$dir.log" 2>&1); then
    log "$p: newest source not reachable, taking the release suite's"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q --only-source "$p/$release" >"$dir.log" 2>&1) || {
      log "cannot fetch the source of $p (see $dir.log)"; return 1; }
  fi
  local dsc
  dsc=$(ls "$dir"/*.dsc | head -1)
  echo "$p $(sed -n 's/^Version: //p' "$dsc")" >>"$work/versions.txt"
}

: >"$work/versions.txt"
pids=()
for p in "${packages[@]}"; do fetch "$p" & pids+=($!); done
for pid in "${pids[@]}"; do wait "$pid"; done
[[ $(wc -l <"$work/versions.txt") -eq ${#packages[@]} ]] || { log "a source is missing"; exit 1; }
srcdir() { find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

# Every library small rather than fast (the page downloads them) and as bitcode, so that the
# game's link optimises across them and keeps only what the game calls.
size_flags="-Oz -DNDEBUG -flto"

cmake_lib() {  # NAME JOBS cmake-args...
  local name=$1 j=$2
  shift 2
  local b="$work/b/$name"
  emcmake cmake -S "$(srcdir "$name")" -B "$b" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_C_FLAGS_MINSIZEREL="$size_flags" -DCMAKE_CXX_FLAGS_MINSIZEREL="$size_flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 &&
    cmake --build "$b" -j"$j" >>"$b.log" 2>&1 &&
    cmake --install "$b" >>"$b.log" 2>&1 || { log "$name failed, see $b.log"; return 1; }
  log "$name built"
}

build_sdl_chain() {
  # No YUV textures, RLE or 16-bit surfaces in the game, and no software renderer: the page
  # draws with WebGL (without it the page says the browser cannot run the game). No game
  # controllers (their mapping table alone is about 100 KB) or haptic devices either: a page
  # vibrates through navigator.vibrate. SDL's own UTF conversions instead of the C library's
  # iconv, whose East Asian code pages are over 100 KB of tables.
  cmake_lib libsdl2 5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_ASSERTIONS=disabled -DSDL_SYSTEM_ICONV=OFF \
    -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_BLIT_N_RGB565=0" ||
    return 1
  cmake_lib libsdl2-image 2 -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF &
  local image=$!
  # WAV only: the game's sounds need no other decoder.
  cmake_lib libsdl2-mixer 2 -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON &
  local mixer=$!
  wait "$image" && wait "$mixer"
}

build_freetype() {
  # The game's fonts are OpenType with CFF outlines: FreeType's CFF driver with its PostScript
  # helpers, the SFNT tables and the two rasterisers; no other font format.
  local config="$work/b/freetype-config"
  mkdir -p "$config"
  cat >"$config/sudoku-ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  # Nor the Adobe glyph list (56 KB), which names glyphs of fonts without a character map.
  sed '/#define FT_CONFIG_OPTION_ADOBE_GLYPH_LIST/d' \
    "$(srcdir freetype)/include/freetype/config/ftoption.h" >"$config/sudoku-ftoption.h"
  cmake_lib freetype 2 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DCMAKE_C_FLAGS="-I$config -DFT_CONFIG_MODULES_H='<sudoku-ftmodule.h>' -DFT_CONFIG_OPTIONS_H='<sudoku-ftoption.h>'"
}

build_sqlite() {
  # Debian ships SQLite's full tree: make the amalgamation natively (tclsh), compile it once.
  local s b="$work/b/sqlite3"
  s=$(srcdir sqlite3)
  mkdir -p "$b"
  # What the store does not use is left out of the parser too (the amalgamation is made with
  # the same options): it keeps one key-value table through prepared statements, pragmas and
  # transactions (engine/PreferenceStore.cpp). (ATTACH, VIEW and VACUUM stay: this version's
  # amalgamation does not link without them.)
  local omit="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE
    -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_DECLTYPE
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_JSON -DSQLITE_OMIT_AUTHORIZATION
    -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_VIRTUALTABLE
    -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_REINDEX
    -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_TCL_VARIABLE
    -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_AUTOVACUUM
    -DSQLITE_OMIT_CHECK -DSQLITE_OMIT_COMPOUND_SELECT -DSQLITE_OMIT_CTE
    -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_GENERATED_COLUMNS -DSQLITE_OMIT_SUBQUERY -DSQLITE_OMIT_AUTOINCREMENT
    -DSQLITE_OMIT_LIKE_OPTIMIZATION -DSQLITE_OMIT_OR_OPTIMIZATION
    -DSQLITE_OMIT_BETWEEN_OPTIMIZATION -DSQLITE_OMIT_XFER_OPT -DSQLITE_OMIT_SCHEMA_PRAGMAS
    -DSQLITE_OMIT_SCHEMA_VERSION_PRAGMAS -DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA"
  omit=$(echo $omit)
  (cd "$b" && "$s/configure" >configure.log 2>&1 && make sqlite3.c OPTS="$omit" >make.log 2>&1) ||
    { log "sqlite3 amalgamation failed, see $b"; return 1; }
  # shellcheck disable=SC2086
  emcc $size_flags -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 $omit \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 -DSQLITE_MAX_EXPR_DEPTH=0 \
    -DSQLITE_UNTESTABLE >"$b/emcc.log" 2>&1 &&
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o" && cp "$b/sqlite3.h" "$prefix/include/" ||
    { log "sqlite3 failed, see $b/emcc.log"; return 1; }
  log "sqlite3 built"
}

build_openssl() {
  # libcrypto only: the store's cipher and Base64.
  local b="$work/b/openssl"
  cp -a "$(srcdir openssl)" "$b"
  (cd "$b" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
      no-engine no-afalgeng no-ui-console no-tests no-sock --prefix="$prefix" \
      --libdir=lib >configure.log 2>&1 &&
    # Configure takes emcc's "em" prefix for a cross prefix and would call "ememcc".
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile &&
    emmake make -j3 build_generated libcrypto.a >make.log 2>&1) ||
    { log "openssl failed, see $b"; return 1; }
  cp "$b/libcrypto.a" "$prefix/lib/" && cp -r "$b/include/openssl" "$prefix/include/"
  log "openssl built"
}

start=$(date +%s)
build_sdl_chain & sdl=$!
build_freetype & ft=$!
build_sqlite & sq=$!
build_openssl & ssl=$!
ok=1
wait "$sdl" || ok=0
wait "$ft" || ok=0
if [[ $ok -eq 1 ]]; then
  cmake_lib libsdl2-ttf 4 -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF ||
    ok=0
fi
wait "$sq" || ok=0
wait "$ssl" || ok=0
[[ $ok -eq 1 ]] || { log "failed"; exit 1; }
# The JSON library is header-only: Debian's headers, where the browser build looks.
cp -r /usr/include/nlohmann "$prefix/include/"
cp "$work/versions.txt" "$prefix/versions.txt"
log "built in $(($(date +%s) - start)) s: $(tr '\n' ';' <"$prefix/versions.txt")"
echo "$wanted" >"$prefix/.stamp"
rm -rf "$final"
mv "$prefix" "$final"
echo "$final"
