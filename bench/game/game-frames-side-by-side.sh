#!/usr/bin/env bash
# Side by side: the cost of a game-screen frame in two builds of the game, headless. Each run
# starts an Easy game and selects a cell, then runs N frames in which nothing changes; a
# frame's cost is (run time with N frames - run time without) / N, the median of R runs taken
# in turn from each build.
#   bench/game/game-frames-side-by-side.sh OLD/bin/sudoku NEW/bin/sudoku [N=3000] [R=5]
set -euo pipefail
a="$1"; b="$2"; n="${3:-3000}"; r="${4:-5}"
run() {  # binary frames -> seconds
  local d; d="$(mktemp -d)"
  local t0 t1
  t0=$(date +%s.%N)
  printf 'tap NewGameButton\nframes 20\ntap Level_Easy\nuntil 错误 60\ntap Cell_4_4\nframes %s\nquit\n' "$2" |
    "$1" --headless --data-dir "$d" --seed 3 --script - >/dev/null 2>&1
  t1=$(date +%s.%N)
  rm -rf "$d"
  echo "$t1 - $t0" | bc -l
}
declare -a ra rb
for i in $(seq "$r"); do
  for which in a b; do
    bin=$([[ $which == a ]] && echo "$a" || echo "$b")
    base=$(run "$bin" 0); full=$(run "$bin" "$n")
    ms=$(echo "($full - $base) * 1000 / $n" | bc -l)
    if [[ $which == a ]]; then ra+=("$ms"); else rb+=("$ms"); fi
  done
done
med() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
printf 'before: %.3f ms/frame   after: %.3f ms/frame\n' "$(med "${ra[@]}")" "$(med "${rb[@]}")"
