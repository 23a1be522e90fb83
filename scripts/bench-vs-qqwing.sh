#!/usr/bin/env bash
# Measures the puzzle tools beside Debian's qqwing, in one run on this machine,
# and prints the ratios: solution counting on minimal puzzles, accepted puzzles
# per second per level, and (from the model benchmarks) the slowest single
# CreatePuzzleNew attempts and the share of attempts each level accepts.
#   scripts/bench-vs-qqwing.sh            # about a minute
#   COUNT_PUZZLES=20000 COUNT_RUNS=7 scripts/bench-vs-qqwing.sh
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
runs=${COUNT_RUNS:-5}
# qqwing's generator removes givens until none can go: minimal puzzles, each
# with one solution, so counting to 2 and counting all are the same search.
qqwing --generate "$n" --one-line | tr '.' '0' >"$work/minimal.txt"
if [ "$("$cli" count <"$work/minimal.txt" | sort -u)" != "1" ]; then
  echo "error: a minimal puzzle did not count as unique" >&2
  exit 1
fi
# qqwing counts only beside a solve (--count-solutions needs --solve), so its
# count is the solve with the count less the solve alone. Measured two ways,
# each run $runs times in turns (so the machine's ups and downs hit all
# alike) and the median taken:
# - qqwing's own clock (--timer): the per-puzzle times it prints, summed; no
#   process start, no reading or printing;
# - the wall clock of whole runs, ours (sudoku-cli count: reading, counting,
#   printing) beside qqwing's.
qq_opts=(--solve --nopuzzle --nosolution)
qq_clock() {  # seconds qqwing's --timer lines add up to
  qqwing "$@" --timer <"$work/minimal.txt" |
    awk '/^Time:/ { ms += $2 } END { printf "%.6f", ms / 1000 }'
}
: >"$work/runs.txt"
for _ in $(seq "$runs"); do
  echo "ours $(seconds "$cli" count <"$work/minimal.txt")" >>"$work/runs.txt"
  echo "qq_both $(seconds qqwing "${qq_opts[@]}" --count-solutions <"$work/minimal.txt")" >>"$work/runs.txt"
  echo "qq_solve $(seconds qqwing "${qq_opts[@]}" <"$work/minimal.txt")" >>"$work/runs.txt"
  echo "qq_clock_both $(qq_clock "${qq_opts[@]}" --count-solutions)" >>"$work/runs.txt"
  echo "qq_clock_solve $(qq_clock "${qq_opts[@]}")" >>"$work/runs.txt"
done
median() {
  awk -v k="$1" '$1 == k { print $2 }' "$work/runs.txt" | sort -g |
    awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.6f", (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
per() { awk -v t="$1" -v n="$n" 'BEGIN { printf "%.2f", t * 1e6 / n }'; }  # µs a puzzle
ours=$(median ours)
qq_both=$(median qq_both)
qq_solve=$(median qq_solve)
qq_count=$(awk -v a="$qq_both" -v b="$qq_solve" 'BEGIN { printf "%.6f", a - b }')
qq_clock_count=$(awk -v a="$(median qq_clock_both)" -v b="$(median qq_clock_solve)" \
  'BEGIN { printf "%.6f", a - b }')
# Our count alone, in one process on the same puzzles: the median of
# $runs repetitions of the benchmark.
ns=$(SUDOKU_BENCH_PUZZLES="$work/minimal.txt" "$build/bin/model_bench" \
  --benchmark_filter='BM_CountSolutionsFile' --benchmark_min_time=1 \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '$1 ~ /_median$/ { print $4 }')
echo "puzzles: $n, medians of $runs runs (µs a puzzle)"
echo "ours, counting alone (model_bench BM_CountSolutionsFile): $(awk -v x="$ns" 'BEGIN { printf "%.2f", x / 1000 }')  $(rate 1e9 "$ns")/s"
echo "ours, whole run (sudoku-cli count):                        $(per "$ours")"
echo "qqwing's count by its clock (--timer, solve+count - solve): $(per "$qq_clock_count")"
echo "qqwing's count, whole runs (solve+count - solve):          $(per "$qq_count")"
echo "qqwing's solve+count, whole run:                           $(per "$qq_both")"
echo "ratio, count alone to count alone: $(ratio "$(per "$qq_clock_count")" "$(awk -v x="$ns" 'BEGIN { print x / 1000 }')")x"
echo "ratio, whole runs: $(ratio "$qq_count" "$ours")x qqwing's count," \
  "$(ratio "$qq_both" "$ours")x qqwing's solve+count"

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
