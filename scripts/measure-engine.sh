#!/usr/bin/env bash
# The game's own benchmarks in one run: frames of the board and the game screen, start-up in
# process, saves and the store, the board's model operations, Middle games on demand, and the
# widget gallery's peak memory. Builds build/release with the benchmarks when needed.
#   scripts/measure-engine.sh        (REPS=N repetitions, medians; CORE=C pins to one core)
# The table goes to docs/performance.md (scripts/perf_page.py; PERF_PAGE=0 for a trial run).
set -euo pipefail
cd "$(dirname "$0")/.."
start_load=$(cut -d' ' -f1 /proc/loadavg)
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUDOKU_TESTS=ON >/dev/null
cmake --build "$build" -j"${JOBS:-4}" --target game_bench model_bench sudoku >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
reps=${REPS:-3}
core=${CORE:-2}
run() {  # BENCH FILTER OUT
  taskset -c "$core" "$build/bin/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null >"$3"
}
run game_bench 'Board|Startup|GameFrame|SaveSudoku|Storage|MiddleOnDemand' "$work/game.json"
run model_bench 'InitPuzzle|UpdateSolverMarks|SerializeDeserialize' "$work/model.json"
memory=$(bench/game/gallery-memory.sh "$build" | sed -n 's/.*: \([0-9.]*\) MB/\1/p')
python3 - "$work/game.json" "$work/model.json" "$memory" "$start_load" "$reps" "$core" <<'PY'
import json, sys
sys.path.insert(0, "scripts")
import perf_page

what = {
    "BM_BoardFrameUnchanged": "unchanged frame: 81 cells, 729 mark labels, 9 pad buttons (update + render)",
    "BM_BoardFrameUnchangedRedrawn": "the same frame drawn whole",
    "BM_BoardFrameClockTick": "a clock tick on that screen: one label changes, only its rectangle is drawn",
    "BM_BoardFrameAllDigitsChange": "every cell's text changes",
    "BM_StartupToFirstFrame": "in-process start-up to the first frame of the widget gallery",
    "BM_GameFrameWithSave": "a game frame with a move and its save",
    "BM_GameFrameOfANewSecond": "a game frame in which the clock turns to a new second (its save, layout, drawing)",
    "BM_GameFrameWithoutMove": "a game frame in which nothing happens",
    "BM_SaveSudoku": "saving the game (text, cipher, commit)",
    "BM_SaveSudokuRecord": "the whole end-of-game statistics update, one transaction",
    "BM_StorageGet": "one store read",
    "BM_StorageSave": "one committed store write",
    "BM_MiddleOnDemandCold": "a Middle game made on demand, queue and store empty",
    "BM_MiddleOnDemandFromStore": "a Middle game from the five kept in the store",
    "BM_InitPuzzle": "setting up a board from a puzzle string",
    "BM_UpdateSolverMarks": "recomputing every cell's candidates",
    "BM_SerializeDeserialize": "a saved-game text round trip",
}
rows = []
for path in sys.argv[1:3]:
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        if name not in what:
            continue
        ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        shown = "%.3f ms" % ms if ms >= 0.01 else "%.2f µs" % (ms * 1000)
        rows.append([what[name], f"`{b['run_name']}`", shown])
rows.append(["peak memory of the widget gallery, headless, dialog opened and closed",
             "`bench/game/gallery-memory.sh`", "%s MB" % sys.argv[3]])
perf_page.record(
    "engine", "The game's own benchmarks", "REPS=%s CORE=%s scripts/measure-engine.sh"
    % (sys.argv[5], sys.argv[6]),
    "Release build, headless at 540×960, pinned to core %s; medians of %s repetitions of "
    "`game_bench` and `model_bench`.\n\n" % (sys.argv[6], sys.argv[5])
    + perf_page.table(["measure", "benchmark", "median"], rows), sys.argv[4])
PY
