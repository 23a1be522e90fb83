#!/usr/bin/env python3
"""Writes one measured table into docs/performance.md, stamped with when, what and where.

The measuring scripts call this at their end, so the page always holds what a script printed
and never a figure copied by hand. Each table lives between its own markers and is replaced
whole by the next run of its script; the others stay as they were.

    python3 scripts/perf_page.py SECTION "Title" "command to repeat it" START_LOAD < body.md
    (or from Python: perf_page.record(section, title, command, body, start_load))

PERF_PAGE=0 leaves the page alone (a trial run); PERF_PAGE=FILE writes another file.
"""
import datetime
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = """# Performance

Every table on this page is written by the script named under it, at the end of its run, with
the date, the commit, the machine and its load; run the script again to bring a table up to
date. Figures from a busy machine are upper bounds: compare ratios taken in one run, not
figures from different days.
"""


def load_now():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def stamp(start_load):
    def git(*args):
        try:
            return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True,
                                  check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            return ""
    commit = git("rev-parse", "--short", "HEAD") or "unknown commit"
    # The page itself changes with every table: only other changes make the commit unclear.
    if git("status", "--porcelain", "--untracked-files=no", "--", ".", ":!docs/performance.md"):
        commit += " with local changes"
    cpu = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    return (f"Measured {when} at `{commit}` on {os.cpu_count()} cores of {cpu}; "
            f"load average {start_load} at the start, {load_now()} at the end.")


def record(section, title, command, body, start_load):
    target = os.environ.get("PERF_PAGE", os.path.join(ROOT, "docs", "performance.md"))
    if target == "0":
        return
    text = open(target).read() if os.path.exists(target) else HEADER
    block = (f"<!-- {section} -->\n## {title}\n\n{stamp(start_load)} Repeat: `{command}`\n\n"
             f"{body.strip()}\n<!-- /{section} -->")
    pattern = re.compile(rf"<!-- {re.escape(section)} -->.*?<!-- /{re.escape(section)} -->",
                         re.S)
    if pattern.search(text):
        text = pattern.sub(lambda _: block, text)
    else:
        text = text.rstrip() + "\n\n" + block
    with open(target, "w") as f:
        f.write(text.rstrip() + "\n")
    print(f"(written to {os.path.relpath(target, ROOT)}, section {section})", file=sys.stderr)


def table(head, rows):
    """A Markdown table of string cells."""
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    lines += ["| " + " | ".join(str(c) for c in r) + " |" for r in rows]
    return "\n".join(lines)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    record(sys.argv[1], sys.argv[2], sys.argv[3], sys.stdin.read(), sys.argv[4])
