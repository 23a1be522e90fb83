#!/usr/bin/env bash
# Builds the browser version into build/web/bin (sudoku.html and its files): the libraries
# once into build/web-deps/prefix (scripts/web-deps.sh), then the game with emscripten, the
# PNG icons (scripts/web-icons.sh), and the offline copy's list with the precompressed files
# (scripts/web-package.mjs).
# Prints the folder to serve.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export NODE_PATH=/usr/share/nodejs  # Debian's emcc optimiser needs Debian's node modules
prefix=$(scripts/web-deps.sh)
jobs="${WEB_JOBS:-4}"
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DSUDOKU_WEB_PREFIX="$prefix" \
  >build/web-configure.log 2>&1 || { cat build/web-configure.log >&2; exit 1; }
cmake --build build/web -j"$jobs" --target sudoku >&2
scripts/web-icons.sh build/web/bin >&2
node scripts/web-package.mjs build/web/bin
echo "$root/build/web/bin"
