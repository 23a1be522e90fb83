#!/usr/bin/env bash
# Measures the puzzle tools beside other solvers, in one run on this machine,
# and prints the ratios:
# - counting solutions up to two beside tdoku (the fastest published solver)
#   on the shared puzzle sets and sets of our own, in one process
#   (build/bench/bin/count_vs_tdoku);
#   skipped with a note when tdoku's source or the sets are absent;
# - counting beside Debian's qqwing on qqwing's minimal puzzles;
# - accepted puzzles per second per level beside qqwing's generator;
# - from the model benchmarks, the slowest single CreatePuzzleNew attempts and
#   the share of attempts each level accepts.
#   scripts/bench-vs-qqwing.sh            # a few minutes
#   COUNT_PUZZLES=20000 COUNT_RUNS=7 SET_SAMPLE=5000 OWN_COUNT=1000 scripts/bench-vs-qqwing.sh
# SHARED names the folder holding bench/puzzles/ and anchors/tdoku/ (default:
# ../shared beside the main checkout).
# The tables go to docs/performance.md (scripts/perf_page.py; PERF_PAGE=0 for a trial run).
set -euo pipefail
cd "$(dirname "$0")/.."
start_load=$(cut -d' ' -f1 /proc/loadavg)
repeat="COUNT_PUZZLES=${COUNT_PUZZLES:-5000} COUNT_RUNS=${COUNT_RUNS:-5} scripts/bench-vs-qqwing.sh"
shared=${SHARED:-$(cd "$(git rev-parse --git-common-dir)/.." && pwd)/../shared}
sets="$shared/bench/puzzles"
tdoku="$shared/anchors/tdoku"
runs=${COUNT_RUNS:-5}
bench_runs=$((runs > 1 ? runs : 2))  # Google Benchmark gives medians from two repetitions up

if ! command -v qqwing >/dev/null; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get install -y qqwing >/dev/null || { $sudo apt-get update >/dev/null && $sudo apt-get install -y qqwing >/dev/null; }
fi

build=build/bench
targets=(sudoku-cli model_bench)
tdoku_flag=()
if [ -f "$tdoku/include/tdoku.h" ]; then
  tdoku_flag=(-DSUDOKU_TDOKU_DIR="$tdoku")
  targets+=(count_vs_tdoku)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUDOKU_TESTS=ON "${tdoku_flag[@]}" >/dev/null
cmake --build "$build" -j"${JOBS:-4}" --target "${targets[@]}" >/dev/null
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

echo "== Counting solutions up to 2 beside tdoku, in one process, one core"
if [ ! -f "$tdoku/include/tdoku.h" ]; then
  echo "skipped: no tdoku source in $tdoku"
elif ! ls "$sets"/*.txt >/dev/null 2>&1; then
  echo "skipped: no puzzle sets in $sets"
else
  # Beside the shared sets, sets of our own from another source: OWN_COUNT
  # puzzles of our generator per level (own-<level>), and grids keeping 17 to
  # 29 givens at random from generated solutions (own-random-givens: not
  # puzzles, most with very many completions).
  own="$work/own"
  mkdir -p "$own"
  for level in Newbee Easy Middle Hard Master; do
    "$cli" generate "$level" "${OWN_COUNT:-200}" --seed 1 | cut -d, -f1 >"$own/own-$level.txt"
  done
  "$cli" generate Newbee "$((10 * ${OWN_COUNT:-200}))" --seed 2 | cut -d, -f2 |
    awk 'BEGIN { srand(3) }
         { n = 17 + int(rand() * 13)
           for (i = 1; i <= 81; i++) p[i] = i
           for (i = 81; i > 1; i--) { j = 1 + int(rand() * i); t = p[i]; p[i] = p[j]; p[j] = t }
           for (i = 1; i <= 81; i++) keep[i] = 0
           for (i = 1; i <= n; i++) keep[p[i]] = 1
           out = ""
           for (i = 1; i <= 81; i++) out = out (keep[i] ? substr($0, i, 1) : "0")
           print out }' >"$own/own-random-givens.txt"
  # Each benchmark counts every puzzle of a set once (SET_SAMPLE: the first N
  # of each); repetitions run in random order, medians compared. tdoku is
  # built with -O3 -march=native as its authors do, ours with the Release
  # flags the game ships with.
  SUDOKU_BENCH_SETS="$sets:$own" SUDOKU_BENCH_SAMPLE="${SET_SAMPLE:-}" \
    taskset -c "${BENCH_CPU:-0}" "$build/bin/count_vs_tdoku" \
    --benchmark_repetitions="$bench_runs" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null >"$work/tdoku.json"
  python3 - "$work/tdoku.json" "$start_load" "$repeat" "${BENCH_CPU:-0}" "$runs" <<'PY'
import json, sys
sys.path.insert(0, "scripts")
import perf_page
rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    side, name = b["run_name"].split("/")[1:3]
    rows.setdefault(name, {})[side] = b
print(f"{'set':<18} {'ours µs':>9} {'tdoku µs':>9} {'ratio':>6} {'branches':>9} {'tdoku guesses':>14}")
for name in sorted(rows):
    o, t = rows[name].get("ours"), rows[name].get("tdoku")
    if not o or not t:
        continue
    print(f"{name:<18} {o['us_per_puzzle']:9.2f} {t['us_per_puzzle']:9.2f} "
          f"{t['us_per_puzzle'] / o['us_per_puzzle']:5.2f}x {o['branches']:9.2f} {t['branches']:14.2f}")
table = [[name, "%.2f" % rows[name]["ours"]["us_per_puzzle"], "%.2f" % rows[name]["tdoku"]["us_per_puzzle"],
          "%.2f×" % (rows[name]["tdoku"]["us_per_puzzle"] / rows[name]["ours"]["us_per_puzzle"]),
          "%.2f" % rows[name]["ours"]["branches"], "%.2f" % rows[name]["tdoku"]["branches"]]
         for name in sorted(rows) if "ours" in rows[name] and "tdoku" in rows[name]]
perf_page.record(
    "counter", "Counting solutions beside tdoku", sys.argv[3],
    "Counting solutions up to two, every puzzle of each set once a repetition, both solvers in "
    "one process on core %s, repetitions interleaved at random, medians of %s; tdoku built with "
    "its authors' `-O3 -march=native`, ours with the game's Release flags. Ratio: tdoku's time "
    "over ours (above 1: ours is faster). `own-*` sets come from our generator (seed 1); "
    "`own-random-givens` keeps 17–29 givens of generated solutions at random (most have many "
    "completions).\n\n" % (sys.argv[4], sys.argv[5])
    + perf_page.table(["set", "ours µs a puzzle", "tdoku µs a puzzle", "ratio",
                       "our branch points", "tdoku's guesses"], table), sys.argv[2])
PY
  echo "ratio: tdoku's time over ours (above 1: ours is faster); branches: our branch points a puzzle"
fi
echo

echo "== Counting solutions beside qqwing, on qqwing's minimal puzzles, one core"
n=${COUNT_PUZZLES:-5000}
# qqwing's generator removes givens until none can go: minimal puzzles, each
# with one solution, so counting to 2 and counting all are the same search.
qqwing --generate "$n" --one-line | tr '.' '0' >"$work/minimal.txt"
if [ "$("$cli" count <"$work/minimal.txt" | sort -u)" != "1" ]; then
  echo "error: a minimal puzzle did not count as unique" >&2
  exit 1
fi
# qqwing counts only when asked to solve (--count-solutions needs --solve), but
# with --nopuzzle --nosolution it never solves: its clock then reads a few
# nanoseconds a puzzle without --count-solutions (printed below as a check),
# so a run with --count-solutions times the count alone. Measured two ways,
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
  echo "qq_count $(seconds qqwing "${qq_opts[@]}" --count-solutions <"$work/minimal.txt")" >>"$work/runs.txt"
  echo "qq_clock_count $(qq_clock "${qq_opts[@]}" --count-solutions)" >>"$work/runs.txt"
  echo "qq_clock_nothing $(qq_clock "${qq_opts[@]}")" >>"$work/runs.txt"
done
median() {
  awk -v k="$1" '$1 == k { print $2 }' "$work/runs.txt" | sort -g |
    awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.6f", (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
per() { awk -v t="$1" -v n="$n" 'BEGIN { printf "%.2f", t * 1e6 / n }'; }  # µs a puzzle
ours=$(median ours)
qq_count=$(median qq_count)
qq_clock_count=$(median qq_clock_count)
# Our count alone, in one process on the same puzzles: the median of
# $runs repetitions of the benchmark.
ns=$(SUDOKU_BENCH_PUZZLES="$work/minimal.txt" "$build/bin/model_bench" \
  --benchmark_filter='BM_CountSolutionsFile' --benchmark_min_time=1 \
  --benchmark_repetitions="$bench_runs" --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '$1 ~ /_median$/ { print $4 }')
echo "puzzles: $n, medians of $runs runs (µs a puzzle)"
echo "ours, counting alone (model_bench BM_CountSolutionsFile): $(awk -v x="$ns" 'BEGIN { printf "%.2f", x / 1000 }')  $(rate 1e9 "$ns")/s"
echo "ours, whole run (sudoku-cli count):                        $(per "$ours")"
echo "qqwing's count by its clock (--timer, --count-solutions):  $(per "$qq_clock_count")"
echo "qqwing's clock without --count-solutions (nothing runs):   $(per "$(median qq_clock_nothing)")"
echo "qqwing's count, whole run:                                 $(per "$qq_count")"
echo "ratio, count alone to count alone: $(ratio "$(per "$qq_clock_count")" "$(awk -v x="$ns" 'BEGIN { print x / 1000 }')")x"
echo "ratio, whole runs: $(ratio "$qq_count" "$ours")x"
supply="$work/supply.md"
{
  echo "Beside Debian's qqwing, one core, $n minimal puzzles qqwing made in the run, medians of $runs runs in turns."
  echo
  echo "| measure | ours | qqwing | ratio |"
  echo "|---|---|---|---|"
  echo "| counting to two, the count alone (ours: model_bench; qqwing: its own clock) | $(awk -v x="$ns" 'BEGIN { printf "%.2f", x / 1000 }') µs | $(per "$qq_clock_count") µs | $(ratio "$(per "$qq_clock_count")" "$(awk -v x="$ns" 'BEGIN { print x / 1000 }')")× |"
  echo "| counting, whole runs of the command-line tools | $(per "$ours") µs | $(per "$qq_count") µs | $(ratio "$qq_count" "$ours")× |"
} >"$supply"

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
  echo "| accepted $level puzzles a second (qqwing $qq) | $r_ours | $r_qq | $(ratio "$r_ours" "$r_qq")× |" >>"$supply"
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
{
  echo
  echo "One \`CreatePuzzleNew\` attempt per level (\`model_bench --benchmark_filter=BM_CreatePuzzleNew\`; level 0–4 = Newbee–Master):"
  echo
  echo '```'
  cat "$work/attempts.txt"
  echo '```'
} >>"$supply"
python3 scripts/perf_page.py supply "Puzzle supply beside qqwing" "$repeat" "$start_load" <"$supply"
