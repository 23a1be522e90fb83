#!/usr/bin/env bash
# Start-up of two or more builds side by side: each run execs `sudoku --headless --script -`
# with a used data folder (a saved game) and times exec to the answer of the first `dump`,
# which comes after the first frame, and `quit` to the process's end (the game saved). Builds
# take turns, pinned to one core; medians.
# Then the shared libraries each build has mapped: headless at the first frame, and in a
# window under Xvfb (when installed) at the first frame and a second later, once the sound
# device is open.
#   scripts/measure-startup.sh BUILD_DIR [BUILD_DIR...]   (RUNS=N, CORE=C)
# The table goes to docs/performance.md (scripts/perf_page.py; PERF_PAGE=0 for a trial run).
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 BUILD_DIR [BUILD_DIR...]" >&2; exit 2; }
for b in "$@"; do
  [[ -x "$b/bin/sudoku" ]] || { echo "no $b/bin/sudoku" >&2; exit 1; }
done
export PERF_SCRIPTS=$(cd "$(dirname "$0")" && pwd) PERF_START_LOAD=$(cut -d' ' -f1 /proc/loadavg)
exec python3 - "$@" <<'PY'
import json, os, shutil, statistics, subprocess, sys, tempfile, time
sys.path.insert(0, os.environ["PERF_SCRIPTS"])
import perf_page

BUILDS = sys.argv[1:]
RUNS = int(os.environ.get("RUNS", "21"))
CORE = os.environ.get("CORE", "12")
work = tempfile.mkdtemp(prefix="sudoku-startup-")

def start(build, data, env=None, headless=True):
    cmd = ["taskset", "-c", CORE, os.path.join(build, "bin", "sudoku"), "--data-dir", data,
           "--seed", "1", "--script", "-"]
    if headless:
        cmd.insert(4, "--headless")
    return subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)

def dump(p):
    p.stdin.write("dump\n"); p.stdin.flush()
    while True:
        line = p.stdout.readline()
        if not line:
            raise RuntimeError("the game ended")
        if line.startswith("{"):
            return json.loads(line)

def quit(p):
    p.stdin.write("quit\n"); p.stdin.close(); p.wait()

def libraries(pid):
    names = set()
    for line in open(f"/proc/{pid}/maps"):
        path = line.split()[-1] if len(line.split()) >= 6 else ""
        if ".so" in os.path.basename(path):
            names.add(path)
    return names

def used_folder(build):
    data = tempfile.mkdtemp(dir=work)
    p = start(build, data)
    p.stdin.write("tap NewGameButton\nframes 30\ntap Level_Newbee\nframes 120\n")
    dump(p); quit(p)
    return data

folders = {b: used_folder(b) for b in BUILDS}
times = {b: [] for b in BUILDS}
exits = {b: [] for b in BUILDS}
for _ in range(RUNS):
    for b in BUILDS:
        t0 = time.perf_counter()
        p = start(b, folders[b])
        dump(p)
        t1 = time.perf_counter()
        times[b].append((t1 - t0) * 1000)
        quit(p)
        exits[b].append((time.perf_counter() - t1) * 1000)

headless_libs = {}
for b in BUILDS:
    p = start(b, folders[b]); dump(p); headless_libs[b] = libraries(p.pid); quit(p)

window_libs = {}
if shutil.which("Xvfb"):
    x = subprocess.Popen(["Xvfb", ":97", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    try:
        env = dict(os.environ, DISPLAY=":97")
        for b in BUILDS:
            p = start(b, folders[b], env, headless=False)
            dump(p); first = libraries(p.pid)
            time.sleep(1.0); later = libraries(p.pid)
            quit(p)
            window_libs[b] = (first, later)
    finally:
        x.terminate(); x.wait()

for b in BUILDS:
    t = times[b]
    print("%s: start-up median %.1f ms (min %.1f, max %.1f, %d runs on core %s)"
          % (b, statistics.median(t), min(t), max(t), len(t), CORE))
    print("  exit after quit: median %.1f ms (max %.1f)" % (statistics.median(exits[b]), max(exits[b])))
    print("  shared libraries mapped, headless at the first frame: %d" % len(headless_libs[b]))
    if b in window_libs:
        first, later = window_libs[b]
        sdl = sorted(n for n in later if "libSDL2-2.0" in n)
        print("  in a window: %d at the first frame, %d a second later; libSDL2 mapped: %s"
              % (len(first), len(later), ", ".join(sdl) or "none"))
    if os.environ.get("LIST"):
        print("   ", " ".join(sorted(os.path.basename(n) for n in headless_libs[b])))
if len(BUILDS) > 1:
    base = statistics.median(times[BUILDS[0]])
    for b in BUILDS[1:]:
        print("%s / %s: %.2fx" % (b, BUILDS[0], statistics.median(times[b]) / base))
shutil.rmtree(work, ignore_errors=True)

rows = []
for b in BUILDS:
    t = times[b]
    window = "%d / %d" % (len(window_libs[b][0]), len(window_libs[b][1])) if b in window_libs else "no Xvfb"
    ratio = "%.2f×" % (statistics.median(t) / statistics.median(times[BUILDS[0]]))
    rows.append([f"`{b}`", "%.1f ms" % statistics.median(t), "%.1f–%.1f ms" % (min(t), max(t)),
                 "%.1f ms" % statistics.median(exits[b]), len(headless_libs[b]), window, ratio])
perf_page.record(
    "startup", "Start-up and exit",
    "RUNS=%d CORE=%s scripts/measure-startup.sh %s" % (RUNS, CORE, " ".join(BUILDS)),
    "Exec of `sudoku --headless --script -` with a used data folder (a saved game) to the "
    "answer of its first `dump`, which comes after the first frame; then `quit` to the "
    "process's end, the game saved. %d runs a build, builds taking turns on core %s; medians.\n\n"
    % (RUNS, CORE)
    + perf_page.table(["build", "start-up", "range", "exit after quit",
                       "libraries mapped, headless", "in a window: first frame / 1 s later",
                       "start-up against the first"], rows),
    os.environ["PERF_START_LOAD"])
PY
