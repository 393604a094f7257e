#!/usr/bin/env python3
"""A run that follows another in the same process starts as a new process
does: the first run mutes the sound, switches to the night scheme and opens
a board in its own data folder; the second run, in a fresh folder, dumps the
main menu after the splash and after one tap on the sound switch. Those dumps
must be byte for byte the ones a new process makes with the same arguments.

    compare_runs.py --runs RUNS_PROGRAM --game PEXIRO --work DIR
"""
import argparse
import pathlib
import shutil
import subprocess
import sys

EPOCH = "1700000000"
CHANGE = """wait 3.6
tap 580 1076
tap 60 1076
tap 320 568
wait 1
dump changed.json
"""
# The sound switch shows "on" at every start; its first tap tells the volume
# the run started with.
LOOK = """wait 3.6
dump menu.json
tap 580 1076
dump tapped.json
"""


def headless(data, script):
    return ["--headless", "--data", str(data), "--epoch", EPOCH, "--script", str(script)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    work = pathlib.Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    for name in ("together", "apart"):
        (work / name).mkdir(parents=True)
    (work / "change.txt").write_text(CHANGE)
    (work / "look.txt").write_text(LOOK)

    together = work / "together"
    subprocess.run([args.runs, *headless(together / "data1", work / "change.txt"), "--next",
                    *headless(together / "data2", work / "look.txt")],
                   cwd=together, check=True)
    apart = work / "apart"
    subprocess.run([args.game, *headless(apart / "data", work / "look.txt")], cwd=apart, check=True)

    changed = (together / "changed.json").read_text()
    if '"sound_off.png"' not in changed or '"btn_day.png"' not in changed:
        print("the first run did not mute the sound and switch to night; nothing is compared")
        return 1
    for dump in ("menu.json", "tapped.json"):
        if (together / dump).read_bytes() != (apart / dump).read_bytes():
            print(f"the second run's {dump} differs from a new process's: "
                  f"diff {together / dump} {apart / dump}")
            return 1
    print("the second run in the process starts as a new process does")
    return 0


if __name__ == "__main__":
    sys.exit(main())
