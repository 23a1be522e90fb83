#!/usr/bin/env python3
"""Plays the game headless through its automation and writes the screenshots of the main,
calendar, records, level picker and settings screens into docs/screenshots/.

usage: tools/make-screenshots.py [path/to/sudoku]   (default build/release/bin/sudoku)

The run is reproducible: a fixed seed, a fixed date (20 March 2024) and a fresh data folder.
It wins a daily challenge and a main game and leaves another daily challenge and a main game
unfinished, so the calendar, the records and the continue button have something to show."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")


class Game:
    def __init__(self, binary, data):
        self.p = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--seed", "11", "--now",
             "2024-03-20T09:00:00", "--data-dir", data],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def do(self, *commands):
        for c in commands:
            self.p.stdin.write(c + "\n")
        self.p.stdin.flush()

    def dump(self):
        self.do("dump")
        return json.loads(self.p.stdout.readline())

    def shot(self, name):
        self.do("frames 2", "shot " + os.path.join(OUT, name))

    def wait_for_board(self):
        for _ in range(60):
            d = self.dump()
            if d.get("form") == "UIForm_Core" and not d["dialogs"] and d.get("puzzle"):
                return d
            self.do("frames 10")
        raise SystemExit("the game did not start")

    def solve(self, board, leave=0):
        answer = board["puzzle"].split(",")[1]
        empty = [i for i, v in enumerate(board["cells"]) if v == 0]
        for i in empty[: len(empty) - leave]:
            self.do("tap Cell_%d_%d" % (i % 9, i // 9), "tap Solver_" + answer[i])
        self.do("frames 30")

    def close(self):
        self.do("quit")
        self.p.wait()


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/bin/sudoku")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        g = Game(binary, data)
        g.do("frames 30")
        g.shot("main-home.png")
        # March 2024 begins on a Friday: day d is cell d + 4.
        g.do("tap DailyChallengeToggle", "frames 5", "tap Day_16", "tap startDailyBtn")
        g.solve(g.wait_for_board())
        g.do("tap homeBtn", "frames 20", "tap Day_22", "tap startDailyBtn")
        g.solve(g.wait_for_board(), leave=30)
        g.do("tap backBtn", "frames 20", "tap HomeToggle", "tap NewGameButton", "frames 20",
             "tap Level_Easy")
        g.solve(g.wait_for_board())
        g.do("tap homeBtn", "frames 20", "tap NewGameButton", "frames 20", "tap Level_Newbee")
        g.solve(g.wait_for_board(), leave=40)
        g.do("tap backBtn", "frames 20", "tap DailyChallengeToggle", "tap Day_24", "frames 5")
        g.shot("main-daily.png")
        g.do("tap RecordToggle", "tap RecordToggle_1", "frames 3")
        g.shot("main-records.png")
        g.do("tap HomeToggle", "frames 3")
        g.shot("main-home-continue.png")
        g.do("tap NewGameButton", "frames 30")
        g.shot("main-level-picker.png")
        g.do("tap closeBtn", "frames 30", "tap SettingButton", "frames 30", "tap Setting_vibrate",
             "frames 20")
        g.shot("settings.png")
        g.close()


if __name__ == "__main__":
    main()
