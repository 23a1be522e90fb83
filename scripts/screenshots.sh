#!/usr/bin/env bash
# Plays scripted headless games and writes pictures of the game screen, its dialogs and the
# ad overlay into docs/screenshots/. A small driver talks to `sudoku --headless --script -`:
# it reads the `dump` lines to find cells to play, so the runs need no fixed puzzle.
#   scripts/screenshots.sh [path/to/sudoku]     (default: build/release/bin/sudoku, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release/bin/sudoku}"
if [[ ! -x "$bin" ]]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j"$(nproc)" --target sudoku >/dev/null
fi
out=docs/screenshots
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$bin" "$out" "$work" <<'PY'
import json, subprocess, sys

binary, out, work = sys.argv[1], sys.argv[2], sys.argv[3]

class Game:
    def __init__(self, size, data):
        self.p = subprocess.Popen(
            [binary, "--headless", "--size", size, "--seed", "11", "--now", "2026-03-14T10:00:00",
             "--data-dir", f"{work}/{data}", "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            stderr=open(f"{work}/{data}.log", "w"))
        self.log = f"{work}/{data}.log"

    def run(self, *commands):
        for c in commands:
            self.p.stdin.write(c + "\n")
        self.p.stdin.flush()

    def dump(self):
        self.run("dump")
        return json.loads(self.p.stdout.readline())

    def shot(self, name):
        self.run("frames 20", f"shot {out}/{name}")

    def quit(self):
        self.run("quit")
        self.p.stdin.close()
        if self.p.wait() != 0:
            sys.stderr.write(open(self.log).read())
            sys.exit(f"sudoku failed with {self.p.returncode}")

def candidates(cells, x, y):
    seen = set()
    for i in range(9):
        seen.add(cells[9 * y + i]); seen.add(cells[9 * i + x])
        seen.add(cells[9 * (3 * (y // 3) + i // 3) + 3 * (x // 3) + i % 3])
    return [d for d in range(1, 10) if d not in seen]

def answers(d):
    return [int(c) for c in d["puzzle"].split(",")[1]]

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

def tap_cell(g, x, y):
    g.run(f"tap Cell_{x}_{y}")

def new_game(g, level):
    g.run("tap NewGameButton", "frames 30", f"tap Level_{level}", "until 错误 60", "frames 10")

def game_screen(size, suffix):
    g = Game(size, "game" + suffix)
    new_game(g, "Easy")
    d = g.dump()
    x, y, wrong = wrong_entry(d)
    tap_cell(g, x, y); g.run(f"tap Solver_{wrong}")
    g.run("tap markAllBtn")
    # A hand-made mark in pencil mode, then select a given digit: same digits and marks light up.
    d = g.dump()
    empty = [i for i, v in enumerate(d["cells"]) if v == 0]
    given = next(i for i, v in enumerate(d["cells"]) if v == wrong and i != 9 * y + x)
    g.run(f"tap Cell_{given % 9}_{given // 9}")
    g.shot(f"game{suffix}.png")
    g.run("tap markBtn", f"tap Cell_{empty[-1] % 9}_{empty[-1] // 9}")
    g.shot(f"game-pencil{suffix}.png")
    g.quit()

def dialogs():
    g = Game("540x960", "dialogs")
    new_game(g, "Newbee")
    g.run("tap pauseBtn"); g.shot("pause.png"); g.run("tap ResumeBtn", "frames 20")
    d = g.dump()
    x, y, wrong = wrong_entry(d)
    tap_cell(g, x, y)
    for i in range(3):
        g.run(f"tap Solver_{wrong}")
        if i < 2:
            g.run("tap clearBtn")
    g.shot("fail.png")
    g.run("tap continueBtn", "seconds 2.5")
    g.run(f"shot {out}/ads.png")
    g.run("until 关闭 15", "tap adCloseBtn", "frames 30")
    d = g.dump()
    sol = answers(d)
    for i, v in enumerate(d["cells"]):
        if v == 0:
            g.run(f"tap Cell_{i % 9}_{i // 9}", f"tap Solver_{sol[i]}")
    g.shot("finish.png")
    g.run("tap homeBtn", "frames 20", "tap NewGameButton", "frames 30", "tap Level_Middle",
          "frames 15", f"shot {out}/loading.png", "until 错误 120")
    g.quit()

game_screen("540x960", "")
game_screen("1080x1920", "-1080")
dialogs()
PY
echo "screenshots written to $out/"
