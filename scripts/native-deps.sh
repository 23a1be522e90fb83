#!/usr/bin/env bash
# Builds the desktop game's own SDL2 and SDL2_image from Debian's source packages, at the
# versions of the installed binary packages, into a prefix kept under build/. A second run
# reuses the prefix unless those versions, the compiler or this recipe changed.
#
#   scripts/native-deps.sh [PREFIX]     # default build/native-deps/prefix; prints the prefix
#
# Why: Debian's libSDL2 links every back-end it was built with (X11 and its extensions,
# Wayland, libdecor, PulseAudio with dbus and systemd, ALSA, drm/gbm, xkbcommon, libsamplerate),
# so every start loads about forty libraries, headless runs too. This SDL2 is the same source
# with SDL's own "load the back-end on use" options, which Debian switches off; it keeps the
# soname libSDL2-2.0.so.0, so Debian's SDL2_ttf and the SDL_mixer opened at run time bind to it.
# SDL2_image is built for the formats the game reads and writes (SVG, PNG through Debian's
# libpng) and the ones that need no library; Debian's also links TIFF, WebP and JPEG.
#
# Needs dpkg-dev, a deb-src entry and the development packages of SDL2's back-ends (libsdl2-dev
# depends on all but PipeWire's); scripts/install-deps.sh sees to all of them. Exits non-zero
# when a source cannot be fetched or built; CMake then builds against Debian's libraries.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="${1:-$root/build/native-deps/prefix}"
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")
work="$prefix-build"
exec 9>"$prefix.lock"
flock 9
jobs="${NATIVE_DEPS_JOBS:-3}"  # beside other builds; NATIVE_DEPS_JOBS=N for more
log() { echo "native-deps: $*" >&2; }

# Source package of each library and the installed binary package that fixes its version.
declare -A binary_of=([libsdl2]=libsdl2-2.0-0 [libsdl2-image]=libsdl2-image-2.0-0)
sources=(libsdl2 libsdl2-image)
version_of() {
  dpkg-query -W -f='${db:Status-Abbrev}${source:Version}' "${binary_of[$1]}" 2>/dev/null |
    sed -n 's/^ii *//p'
}

stamp_text() {
  sha256sum "$0" | cut -d' ' -f1
  cc --version 2>/dev/null | head -1
  cmake --version 2>/dev/null | head -1
  for s in "${sources[@]}"; do echo "$s $(version_of "$s")"; done
  # The back-ends found depend on the development packages present.
  pkg-config --modversion x11 wayland-client libpulse alsa libpipewire-0.3 libdrm 2>&1
}
wanted=$(stamp_text)
if [[ -f "$prefix/.stamp" && "$(cat "$prefix/.stamp")" == "$wanted" ]]; then
  echo "$prefix"
  exit 0
fi
command -v dpkg-source >/dev/null || { log "dpkg-source missing (package dpkg-dev)"; exit 1; }

final=$prefix
prefix="$final.new"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/b"

fetch() {
  local s=$1 v dir="$work/src/$1"
  v=$(version_of "$s")
  [[ -n "$v" ]] || { log "${binary_of[$s]} is not installed"; return 1; }
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -q --only-source "$s=$v" >"$dir.log" 2>&1) ||
    { log "cannot fetch the source of $s $v (see $dir.log)"; return 1; }
}
srcdir() { find "$work/src/$1" -mindepth 1 -maxdepth 1 -type d | head -1; }

cmake_lib() {  # NAME cmake-args...
  local name=$1 b="$work/b/$1"
  shift
  cmake -S "$(srcdir "$name")" -B "$b" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$b.log" 2>&1 &&
    cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 &&
    cmake --install "$b" >>"$b.log" 2>&1 || { log "$name failed, see $b.log"; return 1; }
  log "$name built"
}

start=$(date +%s)
for s in "${sources[@]}"; do fetch "$s"; done
log "building SDL2 and SDL2_image from Debian's sources (once)"
# The back-ends Debian's package has, each loaded when first used. Without D-Bus: SDL_Init
# would open libdbus with libsystemd's libraries on every start (about 2 ms) for input
# methods over D-Bus, which a game typed in digits does not use, and a screensaver
# inhibition that X11 and Wayland give SDL themselves.
cmake_lib libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_RPATH=OFF \
  -DSDL_VENDOR_INFO="own build of Debian $(version_of libsdl2)" \
  -DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON \
  -DSDL_KMSDRM_SHARED=ON -DSDL_PULSEAUDIO_SHARED=ON -DSDL_ALSA_SHARED=ON \
  -DSDL_PIPEWIRE_SHARED=ON -DSDL_SNDIO_SHARED=ON -DSDL_LIBSAMPLERATE_SHARED=ON \
  -DSDL_JACK=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_NAS=OFF -DSDL_DIRECTFB=OFF \
  -DSDL_FUSIONSOUND=OFF -DSDL_RPI=OFF -DSDL_VIVANTE=OFF -DSDL_RENDER_D3D=OFF \
  -DSDL_DBUS=OFF -DSDL_IBUS=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF
# A back-end whose on-use loading was not configured would be linked again.
needed=$(readelf -d "$prefix"/lib/libSDL2-2.0.so.0 "$prefix"/lib/libSDL2_image-2.0.so.0 |
  sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u | tr '\n' ' ')
for lib in $needed; do
  case $lib in
    libc.so.*|libm.so.*|libSDL2-2.0.so.*|libpng16.so.*) ;;
    *) log "SDL2 or SDL2_image links $lib (see $work/b/*.log)"; exit 1 ;;
  esac
done
# Only what the game links: no CMake packages, no static helper library, no sdl2-config.
rm -rf "$prefix/lib/cmake" "$prefix/lib/libSDL2main.a" "$prefix/share" "$prefix/bin"
log "built in $(($(date +%s) - start)) s"
echo "$wanted" >"$prefix/.stamp"
rm -rf "$final"
mv "$prefix" "$final"
sed -i "s|$prefix|$final|g" "$final"/lib/pkgconfig/*.pc
rm -rf "$work"
echo "$final"
