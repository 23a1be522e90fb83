#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test, and adds a deb-src
# entry for the source packages the builds compile (SDL2 and SDL2_image for the desktop,
# scripts/native-deps.sh; the browser build's libraries, scripts/web-deps.sh).
# Idempotent: when everything is present it only runs dpkg-query and apt-cache and exits.
#   scripts/install-deps.sh         # the desktop build and its tests
#   scripts/install-deps.sh --web   # also the browser build and its tests: Debian's
#                                   # emscripten and chromium
set -euo pipefail
web=0
[[ "${1:-}" == "--web" ]] && web=1

packages=(
  build-essential cmake pkg-config git dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libpipewire-0.3-dev
  libssl-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
  clang libclang-rt-14-dev clang-format
)

# The browser build: the compiler, the tool its SQLite build needs (the amalgamation), and
# the browser its tests drive.
web_packages=(emscripten chromium tcl)

if [[ $web -eq 1 ]]; then
  packages+=("${web_packages[@]}")
  # Any node with npm will do (emscripten brings Debian's when none is there).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

src_list=/etc/apt/sources.list.d/sudoku-deb-src.sources
need_src=0
if [[ ! -f "$src_list" ]] &&
   ! apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then
  need_src=1
fi
[[ ${#missing[@]} -eq 0 && $need_src -eq 0 ]] && exit 0

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    [[ ${#missing[@]} -gt 0 ]] && { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    echo "no deb-src entry, and no sudo to add one: the desktop build links Debian's SDL2" >&2
    exit 0
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

add_deb_src() {
  # The same archives and suites as the binary packages, for their sources.
  echo "Adding deb-src entries ($src_list)"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ "$f" == "$src_list" ]] && continue
      grep -q '^Types:.*\bdeb\b' "$f" 2>/dev/null || continue
      grep -q 'debian' "$f" || continue
      awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /debian/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f"
    done
  } | "${sudo_cmd[@]}" tee "$src_list" >/dev/null || return 1
  # One-line sources.list entries go to a list file of their own.
  if [[ -f /etc/apt/sources.list ]] && grep -qE '^deb [^#]*debian' /etc/apt/sources.list; then
    grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/sudoku-deb-src.list >/dev/null || return 1
  fi
}

if [[ ${#missing[@]} -eq 0 ]]; then
  # Only the sources are missing: without them the desktop build links Debian's SDL2, so a
  # failure here (no sudo rights, offline) is not one of the build.
  if ! add_deb_src || ! "${sudo_cmd[@]}" apt-get update -qq; then
    echo "cannot add the deb-src entry: the desktop build links Debian's SDL2" >&2
  fi
  exit 0
fi
if [[ $need_src -eq 1 ]]; then
  add_deb_src
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
exit 0
