#!/usr/bin/env bash
# Side by side with a peer desktop Sudoku (Debian's gnome-sudoku), both in windows under Xvfb
# pinned to one core, interleaved runs, medians:
#   - idle CPU: a game on screen with its clock running, nothing touched, for IDLE_SECONDS;
#   - resident memory of that window (VmRSS at the end, VmHWM the peak).
# And on the game alone (headless, the same build):
#   - peak memory of a headless Newbee game played to the finish;
#   - start-up to the first frame of the game (not the gallery) with a used data folder: from
#     exec to the answer of a first `dump`, which the game reads after its first frame;
#   - exit: from `quit` (or closing the window) to the process's end, the game saved.
# Usage: scripts/measure-vs-peer.sh [BUILD_DIR]
#   (RUNS=N, IDLE_SECONDS=S, SETTLE_SECONDS=S, CORE=C)
# Installs what only this script needs (Xvfb, xdotool, the peer, python3) when missing.
# The table goes to docs/performance.md (scripts/perf_page.py; PERF_PAGE=0 for a trial run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
bin="$build/bin/sudoku"
[[ -x "$bin" ]] || { echo "build $bin first (cmake -S . -B build/release && cmake --build build/release)" >&2; exit 1; }

needed=(xvfb xdotool gnome-sudoku dbus python3)
missing=()
for p in "${needed[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export PERF_SCRIPTS=$root/scripts PERF_START_LOAD=$(cut -d' ' -f1 /proc/loadavg) PERF_BUILD=${1:-build/release}
exec python3 - "$bin" <<'PY'
import json, os, re, shutil, statistics, subprocess, sys, tempfile, time
sys.path.insert(0, os.environ["PERF_SCRIPTS"])
import perf_page

BIN = sys.argv[1]
RUNS = int(os.environ.get("RUNS", "3"))
IDLE = float(os.environ.get("IDLE_SECONDS", "20"))
CORE = os.environ.get("CORE", "3")
SETTLE = float(os.environ.get("SETTLE_SECONDS", "25"))
PEER = "/usr/games/gnome-sudoku"
work = tempfile.mkdtemp(prefix="sudoku-measure-")

def task_times(pid):
    # Nanoseconds on the CPU per thread (finer than the clock ticks of /proc/PID/stat).
    times = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            times[task] = int(open(f"/proc/{pid}/task/{task}/schedstat").read().split()[0])
        except OSError:
            pass
    return times

def cpu_between(before, after):
    # Threads that ended meanwhile are left out; new ones count from zero.
    return sum(t - before.get(task, 0) for task, t in after.items()) / 1e9

def status_kb(pid, key):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0

def find_window(pid, display, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                           capture_output=True, text=True, env=dict(os.environ, DISPLAY=display))
        ids = r.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.2)
    raise RuntimeError("no window for pid %d" % pid)

def xdo(display, *args):
    subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display))

class Headless:
    """The game driven through --script - : commands in, dump lines out."""
    def __init__(self, data, extra=()):
        self.p = subprocess.Popen([BIN, "--headless", "--data-dir", data, "--seed", "1",
                                   "--script", "-", *extra], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    def do(self, cmds):
        self.p.stdin.write(cmds + "\n"); self.p.stdin.flush()
    def dump(self):
        self.do("dump")
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("the game ended")
            if line.startswith("{"):
                return json.loads(line)
    def quit(self):
        self.do("quit"); self.p.stdin.close(); return self.p.wait()

def start_newbee(g):
    g.do("tap NewGameButton\nframes 30\ntap Level_Newbee")
    d = g.dump()
    while d.get("form") != "UIForm_Core" or "puzzle" not in d or d.get("dialogs"):
        g.do("frames 6"); d = g.dump()
    return d

def rect_of(dump, name):
    for o in dump.get("objects", []):
        if o["name"] == name:
            x, y, w, h = o["rect"]; return x + w // 2, y + h // 2
    raise RuntimeError(name + " not on screen")

# ---- the game alone, headless -------------------------------------------------------------
def headless_game_peak():
    data = tempfile.mkdtemp(dir=work)
    g = Headless(data)
    d = start_newbee(g)
    pz = d["puzzle"]
    for i in range(81):
        if d["cells"][i] == 0:
            g.do(f"tap Cell_{i % 9}_{i // 9}\ntap Solver_{pz[82 + i]}")
    g.do("frames 120")
    d = g.dump()
    assert "UITip_Finish" in d.get("dialogs", []), d.get("dialogs")
    peak = status_kb(g.p.pid, "VmHWM")
    g.quit()
    return peak / 1024

def startup_and_exit():
    data = tempfile.mkdtemp(dir=work)
    g = Headless(data); start_newbee(g); g.quit()  # a used data folder holding a saved game
    t0 = time.perf_counter()
    g = Headless(data)
    g.dump()
    t1 = time.perf_counter()
    g.quit()
    t2 = time.perf_counter()
    return (t1 - t0) * 1000, (t2 - t1) * 1000

# ---- windows under Xvfb -------------------------------------------------------------------
def xvfb():
    # A free display number, chosen by the server itself (other runs may hold some).
    r, w = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                          "-nolisten", "tcp"], pass_fds=(w,),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    time.sleep(0.5)
    return x, ":" + number

def pinned(cmd):
    return ["taskset", "-c", CORE, *cmd]

def ours_window(display):
    data = tempfile.mkdtemp(dir=work)
    # Where the buttons are, from a headless run at the window's size.
    g = Headless(data, ["--size", "540x960"])
    home = g.dump()
    g.do("tap NewGameButton\nframes 30"); picker = g.dump(); g.quit()
    shutil.rmtree(data); os.makedirs(data)
    env = dict(os.environ, DISPLAY=display)
    p = subprocess.Popen(pinned([BIN, "--data-dir", data, "--size", "540x960"]), env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    win = find_window(p.pid, display)
    time.sleep(1.5)
    for dump, name in ((home, "NewGameButton"), (picker, "Level_Newbee")):
        x, y = rect_of(dump, name)
        xdo(display, "mousemove", "--window", win, str(x), str(y), "click", "1")
        time.sleep(1.5)
    xdo(display, "mousemove", "1270", "1010")  # the pointer off the window
    return p, win

def peer_window(display):
    home = tempfile.mkdtemp(dir=work)
    cfg = os.path.join(home, ".config", "glib-2.0", "settings")
    os.makedirs(cfg)
    with open(os.path.join(cfg, "keyfile"), "w") as f:
        f.write("[org/gnome/sudoku]\nshow-timer=true\n")
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               GSETTINGS_BACKEND="keyfile", NO_AT_BRIDGE="1", GTK_A11Y="none")
    # A session of its own: the session bus goes with the peer (see stop_peer).
    p = subprocess.Popen(pinned(["dbus-run-session", "--", PEER]), env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True)
    for _ in range(100):
        # Only this session's peer: another measurement may run one at the same time.
        r = subprocess.run(["pgrep", "-P", str(p.pid), "-f", "^" + PEER], capture_output=True,
                           text=True)
        if r.stdout.split():
            break
        time.sleep(0.1)
    pid = int(r.stdout.split()[0])
    win = find_window(pid, display)
    time.sleep(1.5)
    # The start view lists the levels at the top of its 700-pixel-wide window: Easy.
    xdo(display, "mousemove", "--window", win, "369", "204", "click", "1")
    time.sleep(1.5)
    xdo(display, "mousemove", "1270", "1010")
    return p, pid, win

def measure_idle(pid):
    # Settle: our generation thread fills its queue of Middle puzzles first (on a loaded machine
    # still 20 s after the start, with its pauses between attempts) and then sleeps; the idle
    # cost is what follows.
    time.sleep(SETTLE)
    c0, t0 = task_times(pid), time.time()
    time.sleep(IDLE)
    c1, t1 = task_times(pid), time.time()
    return (100 * cpu_between(c0, c1) / (t1 - t0), status_kb(pid, "VmRSS") / 1024,
            status_kb(pid, "VmHWM") / 1024)

def close_window(display, win):
    """Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW)."""
    import ctypes
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5), ("pad", ctypes.c_char * 96)]
    d = x.XOpenDisplay(display.encode())
    e = ClientMessage()
    e.type = 33  # ClientMessage
    e.window = int(win)
    e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.format = 32
    e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, int(win), 0, 0, ctypes.byref(e))
    x.XFlush(d)
    sent = time.perf_counter()
    x.XCloseDisplay(d)
    return sent

def ours_exit_on_close(p, win, display):
    sent = close_window(display, win)
    p.wait()
    return (time.perf_counter() - sent) * 1000

def stop_peer(q):
    # The whole process group: dbus-run-session, the peer and the session's dbus-daemon.
    import signal
    try:
        os.killpg(q.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    q.wait()

def med(xs):
    return statistics.median(xs)

results = {k: [] for k in ("cpu", "rss", "hwm", "pcpu", "prss", "phwm", "close", "peak", "start", "exit")}
try:
    for run in range(RUNS):
        x, display = xvfb()
        try:
            p, win = ours_window(display)
            cpu, rss, hwm = measure_idle(p.pid)
            results["cpu"].append(cpu); results["rss"].append(rss); results["hwm"].append(hwm)
            results["close"].append(ours_exit_on_close(p, win, display))
            q, pid, _ = peer_window(display)
            cpu, rss, hwm = measure_idle(pid)
            results["pcpu"].append(cpu); results["prss"].append(rss); results["phwm"].append(hwm)
            stop_peer(q)
        finally:
            x.terminate(); x.wait()
        results["peak"].append(headless_game_peak())
        s, e = startup_and_exit()
        results["start"].append(s); results["exit"].append(e)
finally:
    shutil.rmtree(work, ignore_errors=True)

cpu, pcpu = med(results["cpu"]), med(results["pcpu"])
print("idle CPU, a game with its clock running (%% of a core, %d s, medians of %d):" % (IDLE, RUNS))
print("  ours %.3f %%   peer %.3f %%   ratio %.2fx" % (cpu, pcpu, cpu / pcpu if pcpu else float("inf")))
print("window resident memory: ours %.1f MB (peak %.1f)   peer %.1f MB (peak %.1f)   ratio %.2fx"
      % (med(results["rss"]), med(results["hwm"]), med(results["prss"]), med(results["phwm"]),
         med(results["rss"]) / med(results["prss"])))
print("headless game played to the finish, peak memory: %.1f MB" % med(results["peak"]))
print("start-up to the game's first frame, used data folder: %.1f ms" % med(results["start"]))
print("exit after quit (saved): %.1f ms; after closing the window: %.1f ms"
      % (med(results["exit"]), med(results["close"])))

rss, prss = med(results["rss"]), med(results["prss"])
perf_page.record(
    "peer", "Side by side with a desktop Sudoku",
    "RUNS=%d CORE=%s IDLE_SECONDS=%g SETTLE_SECONDS=%g scripts/measure-vs-peer.sh %s"
    % (RUNS, CORE, IDLE, SETTLE, os.environ["PERF_BUILD"]),
    "Both programs in windows under Xvfb, pinned to core %s, a game on screen with its clock "
    "running and nothing touched (%g s after %g s of settling), interleaved runs, medians of "
    "%d; then the game alone, headless.\n\n" % (CORE, IDLE, SETTLE, RUNS)
    + perf_page.table(["measure", "ours", "gnome-sudoku", "ratio"], [
        ["idle CPU during a game, clock running", "%.3f %% of a core" % cpu,
         "%.3f %%" % pcpu, "%.2f×" % (cpu / pcpu) if pcpu else "–"],
        ["resident memory of the window", "%.1f MB" % rss, "%.1f MB" % prss,
         "%.2f×" % (rss / prss)],
        ["peak memory of a headless game played to the finish", "%.1f MB" % med(results["peak"]),
         "", ""],
        ["start-up to the game's first frame, used data folder", "%.1f ms" % med(results["start"]),
         "", ""],
        ["exit after `quit`, the game saved", "%.1f ms" % med(results["exit"]), "", ""],
        ["exit after the window is closed, the game saved", "%.1f ms" % med(results["close"]),
         "", ""],
    ]),
    os.environ["PERF_START_LOAD"])
PY
