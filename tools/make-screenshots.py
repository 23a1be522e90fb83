#!/usr/bin/env python3
"""Plays the game headless through its automation and writes the screenshots of every screen
into docs/screenshots/, for each screen shape: a phone (540x960, no suffix; the game screen
also at 1080x1920, "-1080"), a tablet (1536x2048, "-tablet") and a landscape window (1280x720,
"-landscape"), and the widget gallery; the phone again in the dark look ("-dark") and with the
larger text ("-large"), switched on in the settings as a player would; the phone and the
landscape window in English ("-en", "-en-landscape").

usage: tools/make-screenshots.py [--shapes phone,phone-1080,tablet,landscape,dark,large]
                                 [--out DIR] [--dumps] [path/to/sudoku]
       (default: every shape; docs/screenshots; build/release/bin/sudoku, built when missing)

--out writes the pictures elsewhere, and --dumps writes each picture's `dump` beside it
(NAME.png.json), so that two builds can be compared picture by picture and dump by dump with
tools/compare-screenshots.py.

The runs are reproducible: a fixed seed, a fixed date (20 March 2024) and fresh data folders.
The main-screen run wins a daily challenge and a main game and leaves another of each
unfinished, so the calendar, the records and the continue button have something to show. The
game runs read the `dump` lines to find cells to play, so they need no fixed puzzle."""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")
DUMPS = False  # --dumps: each picture's dump beside it

# name: (window size, file suffix, picture sets[, settings switched on first])
SHAPES = {
    "phone": ("540x960", "", ("main", "game", "dialogs", "hints", "gallery")),
    "phone-1080": ("1080x1920", "-1080", ("game",)),
    "tablet": ("1536x2048", "-tablet", ("main", "game", "dialogs")),
    "landscape": ("1280x720", "-landscape", ("main", "game", "dialogs", "hints")),
    "dark": ("540x960", "-dark", ("main", "game", "dialogs", "hints"), ("Setting_darkMode",)),
    "large": ("540x960", "-large", ("main", "game", "hints"), ("Setting_largeText",)),
    "english": ("540x960", "-en", ("main", "game", "dialogs", "hints")),
    "english-landscape": ("1280x720", "-en-landscape", ("main", "game")),
}
# Options of every run of a shape besides its size.
SHAPE_OPTIONS = {"english": ("--lang", "en"), "english-landscape": ("--lang", "en")}


class Game:
    def __init__(self, binary, size, data, *extra, look=()):
        self.log = data + ".log"
        extra = (*extra, *SHAPE_OPTIONS.get(os.path.basename(data).rsplit("-", 1)[0], ()))
        self.p = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--size", size, "--seed", "11", "--now",
             "2024-03-20T09:00:00", "--data-dir", data, *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            stderr=open(self.log, "w"))
        if look:
            self.do("frames 2", "tap SettingButton", "frames 30",
                    *["tap " + name for name in look], "frames 5", "tap backBtn", "frames 30")

    def do(self, *commands):
        for c in commands:
            self.p.stdin.write(c + "\n")
        self.p.stdin.flush()

    def dump(self):
        self.do("dump")
        line = self.p.stdout.readline()
        if not line:
            self.fail()
        return json.loads(line)

    def shot(self, name, settle=20):
        self.do("frames %d" % settle, "shot " + os.path.join(OUT, name))
        if DUMPS:
            with open(os.path.join(OUT, name + ".json"), "w") as f:
                json.dump(self.dump(), f, sort_keys=True, indent=1)

    def wait_for_board(self):
        for _ in range(60):
            d = self.dump()
            if d.get("form") == "UIForm_Core" and not d["dialogs"] and d.get("puzzle"):
                return d
            self.do("frames 10")
        raise SystemExit("the game did not start")

    def solve(self, board, leave=0):
        answer = answers(board)
        empty = [i for i, v in enumerate(board["cells"]) if v == 0]
        for i in empty[: len(empty) - leave]:
            self.do("tap Cell_%d_%d" % (i % 9, i // 9), "tap Solver_%d" % answer[i])
        self.do("frames 30")

    def close(self):
        self.do("quit")
        self.p.stdin.close()
        if self.p.wait() != 0:
            self.fail()

    def fail(self):
        sys.stderr.write(open(self.log).read())
        raise SystemExit("sudoku failed (%s)" % self.p.poll())


def answers(d):
    return [int(c) for c in d["puzzle"].split(",")[1]]


def candidates(cells, x, y):
    seen = set()
    for i in range(9):
        seen.add(cells[9 * y + i])
        seen.add(cells[9 * i + x])
        seen.add(cells[9 * (3 * (y // 3) + i // 3) + 3 * (x // 3) + i % 3])
    return [d for d in range(1, 10) if d not in seen]


def wrong_entry(d):
    """An empty cell and a digit the pad accepts there that is not its solution."""
    sol = answers(d)
    for i, v in enumerate(d["cells"]):
        if v == 0:
            x, y = i % 9, i // 9
            wrong = [c for c in candidates(d["cells"], x, y) if c != sol[i]]
            if wrong:
                return x, y, wrong[0]
    raise SystemExit("no cell takes a wrong digit")


def new_game(g, level):
    g.do("tap NewGameButton", "frames 30", "tap Level_" + level)
    return g.wait_for_board()


def main_screens(binary, size, suffix, data, look=()):
    g = Game(binary, size, data, look=look)
    g.do("frames 30")
    g.shot("main-home%s.png" % suffix)
    # March 2024 begins on a Friday: day d is cell d + 4.
    g.do("tap DailyChallengeToggle", "frames 5", "tap Day_16", "tap startDailyBtn")
    g.solve(g.wait_for_board())
    g.do("tap homeBtn", "frames 20", "tap Day_22", "tap startDailyBtn")
    g.solve(g.wait_for_board(), leave=30)
    g.do("tap backBtn", "frames 20", "tap HomeToggle")
    g.solve(new_game(g, "Easy"))
    g.do("tap homeBtn", "frames 20")
    g.solve(new_game(g, "Newbee"), leave=40)
    g.do("tap backBtn", "frames 20", "tap DailyChallengeToggle", "tap Day_24", "frames 5")
    g.shot("main-daily%s.png" % suffix)
    g.do("tap RecordToggle", "tap RecordToggle_1", "frames 3")
    g.shot("main-records%s.png" % suffix)
    g.do("tap RecordToggle_5", "tap RecordHistoryToggle", "frames 3")
    g.shot("main-records-history%s.png" % suffix)
    g.do("tap RecordStatsToggle", "frames 3")
    g.do("tap HomeToggle", "frames 3")
    g.shot("main-home-continue%s.png" % suffix)
    g.do("tap NewGameButton", "frames 30")
    g.shot("main-level-picker%s.png" % suffix)
    g.do("key Escape", "frames 30", "tap SettingButton", "frames 30", "tap Setting_vibrate")
    g.shot("settings%s.png" % suffix)
    g.close()


def game_screen(binary, size, suffix, data, look=()):
    g = Game(binary, size, data, look=look)
    d = new_game(g, "Easy")
    x, y, wrong = wrong_entry(d)
    g.do("tap Cell_%d_%d" % (x, y), "tap Solver_%d" % wrong, "tap markAllBtn")
    # A hand-made mark in pencil mode, then select a given digit: same digits and marks light up.
    d = g.dump()
    empty = [i for i, v in enumerate(d["cells"]) if v == 0]
    given = next(i for i, v in enumerate(d["cells"]) if v == wrong and i != 9 * y + x)
    g.do("tap Cell_%d_%d" % (given % 9, given // 9))
    g.shot("game%s.png" % suffix)
    g.do("tap markBtn", "tap Cell_%d_%d" % (empty[-1] % 9, empty[-1] // 9))
    g.shot("game-pencil%s.png" % suffix)
    g.close()


def dialogs(binary, size, suffix, data, look=()):
    g = Game(binary, size, data, look=look)
    new_game(g, "Newbee")
    g.do("frames 10", "tap pauseBtn")
    g.shot("pause%s.png" % suffix)
    g.do("tap ResumeBtn", "frames 20")
    d = g.dump()
    x, y, wrong = wrong_entry(d)
    g.do("tap Cell_%d_%d" % (x, y))
    for i in range(3):
        g.do("tap Solver_%d" % wrong)
        if i < 2:
            g.do("tap clearBtn")
    g.do("seconds 1.5")  # the losing digit flashes before the dialog opens
    g.shot("fail%s.png" % suffix)
    g.do("tap continueBtn", "seconds 2.5")
    g.shot("ads%s.png" % suffix, settle=0)
    english = "-en" in suffix
    g.do("until %s 15" % ("Close" if english else "关闭"), "tap adCloseBtn", "frames 30")
    g.solve(g.dump())
    g.shot("finish%s.png" % suffix)
    g.do("tap homeBtn", "frames 20", "tap NewGameButton", "frames 30", "tap Level_Middle",
         "frames 15")
    g.shot("loading%s.png" % suffix, settle=0)
    g.do("until %s 120" % ("Mistakes" if english else "错误"))
    g.close()


def hints(binary, size, suffix, data, look=()):
    """The teaching hint: the three levels of a placement, the first removal, made by hand up
    to there, and a chain on a Master board, every step before it taken as the hint taught it."""
    g = Game(binary, size, data, look=look)
    g.do("frames 30", "tap SettingButton", "frames 30", "tap Setting_teachHints", "tap backBtn",
         "frames 20")
    new_game(g, "Middle")
    g.do("tap markAllBtn", "tap tipBtn", "frames 15")
    g.shot("hint%s.png" % suffix, settle=5)
    g.do("tap hintMoreBtn", "frames 15")
    g.shot("hint-pattern%s.png" % suffix, settle=5)
    for _ in range(81):
        hint = g.dump()["hint"]
        if hint is None or hint["removes"]:
            break
        x, y = hint["target"]
        g.do("tap hintCloseBtn", "tap Cell_%d_%d" % (x, y), "tap Solver_%d" % hint["digit"],
             "tap tipBtn", "frames 15")
    g.do("tap hintMoreBtn", "frames 15")
    g.shot("hint-removal%s.png" % suffix, settle=5)
    g.do("tap hintApplyBtn", "frames 5", "tap backBtn", "frames 20")
    new_game(g, "Master")
    g.do("tap markAllBtn", "frames 5")
    for _ in range(300):
        g.do("tap tipBtn", "frames 5")
        hint = g.dump()["hint"]
        if hint is None:
            break
        if hint["technique"] in ("WrongDigit", "StruckDigit", "Stuck"):
            raise SystemExit("the hint walk went astray: " + hint["technique"])
        if hint["target"] is not None:
            x, y = hint["target"]
            g.do("tap hintCloseBtn", "tap Cell_%d_%d" % (x, y), "tap Solver_%d" % hint["digit"])
            continue
        g.do("tap hintMoreBtn", "frames 5")
        if len(g.dump()["hint"]["links"]) >= 3:
            g.shot("hint-chain%s.png" % suffix, settle=5)
            break
        g.do("tap hintApplyBtn")
    g.close()


def gallery(binary, size, suffix, data, look=()):
    g = Game(binary, size, data, "--gallery", look=look)
    g.shot("gallery%s.png" % suffix, settle=30)
    g.close()


SETS = {"main": main_screens, "game": game_screen, "dialogs": dialogs, "hints": hints,
        "gallery": gallery}


def main():
    global OUT, DUMPS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shapes", default=",".join(SHAPES),
                        help="comma-separated: " + ", ".join(SHAPES))
    parser.add_argument("--out", default=OUT, help="the folder for the pictures")
    parser.add_argument("--dumps", action="store_true", help="each picture's dump beside it")
    parser.add_argument("binary", nargs="?",
                        default=os.path.join(ROOT, "build/release/bin/sudoku"))
    args = parser.parse_args()
    OUT, DUMPS = os.path.abspath(args.out), args.dumps
    shapes = args.shapes.split(",")
    for s in shapes:
        if s not in SHAPES:
            parser.error("unknown shape '%s'" % s)
    if not os.path.exists(args.binary):
        subprocess.run(["cmake", "-S", ROOT, "-B", os.path.join(ROOT, "build/release"),
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", os.path.join(ROOT, "build/release"), "-j4",
                        "--target", "sudoku"], check=True, stdout=subprocess.DEVNULL)
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        runs = [(SETS[name], SHAPES[s][0], SHAPES[s][1], os.path.join(work, s + "-" + name),
                 SHAPES[s][3] if len(SHAPES[s]) > 3 else ())
                for s in shapes for name in SHAPES[s][2]]
        # Each run is one headless game on one core.
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            jobs = {pool.submit(run, args.binary, *rest): rest[-2] for run, *rest in runs}
            failed = []
            for job, data in jobs.items():
                try:
                    job.result()
                except (SystemExit, OSError) as e:
                    failed.append("%s: %s" % (os.path.basename(data), e))
    if failed:
        raise SystemExit("\n".join(failed))
    print("screenshots written to " + os.path.relpath(OUT, os.getcwd()))


if __name__ == "__main__":
    main()
