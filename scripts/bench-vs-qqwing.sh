#!/usr/bin/env bash
# Measures the puzzle tools beside Debian's qqwing, in one run on this machine,
# and prints the ratios: solution counting on minimal puzzles, accepted puzzles
# per second per level, and (from the model benchmarks) the slowest single
# CreatePuzzleNew attempts and the share of attempts each level accepts.
#   scripts/bench-vs-qqwing.sh            # about a minute
#   COUNT_PUZZLES=20000 scripts/bench-vs-qqwing.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v qqwing >/dev/null; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get install -y qqwing >/dev/null || { $sudo apt-get update >/dev/null && $sudo apt-get install -y qqwing >/dev/null; }
fi

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUDOKU_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target sudoku-cli model_bench >/dev/null
cli="$build/bin/sudoku-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds (wall clock) that the command given takes; its output is discarded.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", (e - s) / 1e9 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.0f", n / t }'; }

echo "== Solution counting (stop at 2) on minimal puzzles, one core"
n=${COUNT_PUZZLES:-5000}
# qqwing's generator removes givens until none can go: minimal puzzles.
qqwing --generate "$n" --one-line | tr '.' '0' >"$work/minimal.txt"
if [ "$("$cli" count <"$work/minimal.txt" | sort -u)" != "1" ]; then
  echo "error: a minimal puzzle did not count as unique" >&2
  exit 1
fi
ours=$(seconds "$cli" count <"$work/minimal.txt")
qq_both=$(seconds qqwing --solve --count-solutions <"$work/minimal.txt")
qq_solve=$(seconds qqwing --solve <"$work/minimal.txt")
qq_count=$(awk -v a="$qq_both" -v b="$qq_solve" 'BEGIN { printf "%.4f", a - b }')
echo "puzzles: $n"
echo "sudoku-cli count:                 ${ours}s  $(rate "$n" "$ours")/s"
echo "qqwing --solve --count-solutions: ${qq_both}s  $(rate "$n" "$qq_both")/s"
echo "qqwing --solve alone:             ${qq_solve}s"
echo "qqwing's count (the difference):  ${qq_count}s  $(rate "$n" "$qq_count")/s"
echo "ratio, process to process: $(ratio "$qq_count" "$ours")x qqwing's count," \
  "$(ratio "$qq_both" "$ours")x qqwing's solve+count"
# Our count alone, without reading and writing, on the same puzzles (qqwing's
# count above has its input and output subtracted too).
line=$(SUDOKU_BENCH_PUZZLES="$work/minimal.txt" "$build/bin/model_bench" \
  --benchmark_filter='BM_CountSolutionsFile' --benchmark_min_time=2 2>/dev/null | grep '^BM_')
echo "$line"
ns=$(echo "$line" | awk '{print $4}')
qq_ns=$(awk -v t="$qq_count" -v n="$n" 'BEGIN { printf "%.0f", t * 1e9 / n }')
echo "count alone: $(rate 1e9 "$ns")/s; qqwing's count: ${qq_ns} ns a puzzle; ratio $(ratio "$qq_ns" "$ns")x"

echo
echo "== Accepted puzzles per second, by level (one core)"
printf '%-8s %-13s %12s %12s %8s\n' level qqwing ours/s qqwing/s ratio
for pair in Easy:easy:3000:150 Middle:intermediate:600:50 Hard:expert:1000:100; do
  IFS=: read -r level qq ours_n qq_n <<<"$pair"
  t_ours=$(seconds "$cli" generate "$level" "$ours_n" --seed 1)
  t_qq=$(seconds qqwing --generate "$qq_n" --difficulty "$qq" --one-line)
  r_ours=$(rate "$ours_n" "$t_ours")
  r_qq=$(rate "$qq_n" "$t_qq")
  printf '%-8s %-13s %12s %12s %7sx\n' "$level" "$qq" "$r_ours" "$r_qq" "$(ratio "$r_ours" "$r_qq")"
done

echo
echo "== One CreatePuzzleNew attempt per level (level 0..4 = Newbee..Master)"
echo "   accept_rate: share of attempts accepted; p999_us / max_us: the slowest attempts"
"$build/bin/model_bench" --benchmark_filter='BM_CreatePuzzleNew' 2>/dev/null | grep '^BM_' |
  sed -E 's/items_per_second=[^ ]+ ?//' | tee "$work/attempts.txt"
echo "   chance that 51 fresh attempts in a row all miss (the loading routine's limit):"
awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^accept_rate=/) { split($i, kv, "="); p = kv[2] }
       split($1, name, ":"); split(name[2], lv, "/");
       printf "   level %s: accept_rate %.4f, all 51 miss %.2g\n", lv[1], p, (1 - p) ^ 51 }' \
  "$work/attempts.txt"
