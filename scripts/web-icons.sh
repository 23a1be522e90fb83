#!/usr/bin/env bash
# Draws the web app's PNG icons from web/icon.svg into DIR (the served folder):
#   icon-192.png, icon-512.png               the picture as it is (rounded, transparent corners)
#   icon-maskable-192.png, -512.png          full-bleed, the picture inside the launcher's circle
#   apple-touch-icon.png                     full-bleed 180x180 (iOS rounds the corners itself)
# with tools/icon/RenderIcon.cpp built natively in build/tools.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -eq 1 ]] || { echo "usage: scripts/web-icons.sh DIR" >&2; exit 2; }
out=$1
mkdir -p "$out"
cmake -S "$root" -B "$root/build/tools" -DCMAKE_BUILD_TYPE=Release >"$root/build/tools-configure.log" 2>&1 ||
  { cat "$root/build/tools-configure.log" >&2; exit 1; }
cmake --build "$root/build/tools" -j3 --target render-icon >&2
render="$root/build/tools/bin/render-icon"
drawing="$root/web/icon.svg"
"$render" "$drawing" "$out/icon-192.png" 192
"$render" "$drawing" "$out/icon-512.png" 512
"$render" "$drawing" "$out/icon-maskable-192.png" 192 --full-bleed
"$render" "$drawing" "$out/icon-maskable-512.png" 512 --full-bleed
"$render" "$drawing" "$out/apple-touch-icon.png" 180 --full-bleed
