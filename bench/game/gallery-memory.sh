#!/usr/bin/env bash
# Peak memory (maximum resident set) of the widget gallery run headless for five seconds of
# game time with its dialog opened and closed. Usage: bench/game/gallery-memory.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
bin="$build/bin/sudoku"
[[ -x "$bin" ]] || { echo "build $bin first" >&2; exit 1; }
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'frames 60\ntap openDialogBtn\nseconds 1\ntap closeBtn\ntap loadBtn\nseconds 3\n' >"$script"
/usr/bin/time -v "$bin" --headless --gallery --script "$script" 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { printf "gallery peak memory: %.1f MB\n", $2 / 1024 }'
