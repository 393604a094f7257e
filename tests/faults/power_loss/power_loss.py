#!/usr/bin/env python3
"""Power loss during saves: plays the campaign with `pexiro --headless`,
solving levels and spending and earning hints, and kills the game with
SIGKILL at seeded random moments. After every kill "pexiro.dat" must be a
whole 228-byte file that loads, and it must be one of the records the killed
run could have saved: the last record on disk before the run, or the record
after one of the run's own saves. So a solved level or a hint count that a
completed save recorded is never lost, and a kill in the middle of a save
leaves the old file or the new one, never a mix.

First a control run plays the whole campaign unkilled and must end with
exactly the record the script predicts; that proves the taps do what the
checks assume. Then several lanes, each with its own data folder and random
stream, start, kill and check the game in parallel. When a lane's campaign is
complete its data folder starts afresh.

    power_loss.py --game pexiro --levels pexiro-levels --work DIR
                  [--seed N] [--kills N] [--lanes N] [--max-delay SECONDS]
"""
import argparse
import concurrent.futures
import pathlib
import random
import shutil
import signal
import subprocess
import sys
import time
from collections import Counter

from campaign import load_campaign
from level_route import find_route
from progress_file import FILE_NAME, FRESH, LEVEL_COUNT, decode
from run_plan import plan_run

EPOCH = "1700000000"  # one clock for every start, so the rate prompt never asks
# A 9:16 window gives the 640 x 1136 design size the taps assume; a small one
# keeps the offscreen drawing of every frame cheap.
WINDOW_PIXELS = "90x160"
LONGEST_DEFAULT_DELAY = 2.5  # seconds from a start to its kill


class Game:
    def __init__(self, binary, boards):
        self.binary = str(pathlib.Path(binary).resolve())
        self.boards = boards
        self.routes = {}  # (stage, level) -> route to its button on the level screen

    def command(self, data, script):
        return [self.binary, "--headless", "--no-ads", "--size", WINDOW_PIXELS, "--epoch", EPOCH,
                "--data", str(data), "--script", str(script)]

    def play(self, data, script):
        subprocess.run(self.command(data, script), check=True, capture_output=True, timeout=120)

    def plan(self, start, work, data, rng):
        """The run from the record `start`. The route to the first unsolved
        level depends only on its stage and level, so it is kept."""
        board = self.boards[start.first_unsolved()]
        key = (board.stage, board.level)
        if key not in self.routes:
            self.routes[key] = find_route(self.play, work, data, *key)
        return plan_run(self.boards, start, self.routes[key], rng)


def write_script(path, lines):
    path.write_text("\n".join(lines) + "\n")
    return path


def read_progress(data):
    """(record or None when there is no file, error text or None)."""
    path = data / FILE_NAME
    if not path.exists():
        return None, None
    return decode(path.read_bytes())


def describe(record):
    return f"{record.solved_count()} solved, {record.hints} hints" if record else "no file"


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


def control_run(game, work, rng):
    """The whole campaign, unkilled, must end at the record the plan predicts.
    Returns (failure or None, a kill delay that suits this build's speed)."""
    data = fresh_folder(work / "data")
    began = time.monotonic()
    plan = game.plan(FRESH, work, data, rng)  # plays the way to level 1 once
    start_up = time.monotonic() - began
    result = subprocess.run(game.command(data, write_script(work / "control.txt", plan.lines)),
                            capture_output=True, text=True, timeout=600)
    per_level = max(time.monotonic() - began - 2 * start_up, 0) / LEVEL_COUNT
    if result.returncode != 0:
        return f"control run exited with {result.returncode}: {result.stderr}", None
    record, error = read_progress(data)
    if error or record != plan.saves[-1]:
        return (f"control run ended with {error or describe(record)}, the script predicts "
                f"{describe(plan.saves[-1])}: the taps do not do what the checks assume"), None
    # Long enough for the start and about ten levels, so most kills land in
    # play; capped so that slow (sanitizer) builds finish in a few minutes.
    max_delay = min(1.5 * start_up + 10 * per_level, LONGEST_DEFAULT_DELAY)
    print(f"control run: {plan.solves} levels solved, {plan.hints_spent} hints spent, "
          f"{plan.rewards} rewards, {len(plan.saves)} saves, final record as predicted; "
          f"start {start_up:.2f} s, {per_level * 1000:.0f} ms a level, kills within "
          f"{max_delay:.2f} s of a start")
    return None, max_delay


class Lane:
    """Starts, kills and checks the game on one data folder."""

    def __init__(self, game, work, seed, max_delay):
        self.game = game
        self.work = fresh_folder(work)
        self.data = fresh_folder(work / "data")
        self.rng = random.Random(seed)
        self.max_delay = max_delay
        self.stats = Counter()
        self.on_disk = None  # the record the last completed save left, None before the first

    def run(self, kills_wanted):
        """None, or what went wrong."""
        while self.stats["kills"] < kills_wanted:
            failure = self.one_run()
            if failure:
                return f"{self.work.name}: {failure}"
        return None

    def one_run(self):
        start = self.on_disk or FRESH
        if start.first_unsolved() == LEVEL_COUNT:
            self.stats["campaigns"] += 1
            fresh_folder(self.data)
            self.on_disk, start = None, FRESH
        plan = self.game.plan(start, self.work, self.data, self.rng)
        script = write_script(self.work / "run.txt", plan.lines)
        delay = self.rng.uniform(0.0, self.max_delay)
        process = subprocess.Popen(self.game.command(self.data, script),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(delay)
        killed = process.poll() is None
        if killed:
            process.send_signal(signal.SIGKILL)
        _, stderr = process.communicate()
        self.stats["runs"] += 1
        self.stats["kills" if killed else "ended_by_themselves"] += 1
        where = f"run {self.stats['runs']} (killed after {delay:.3f} s)"
        if not killed and process.returncode != 0:
            return f"{where} exited with {process.returncode}: {stderr.decode()}"
        if any(self.data.glob(FILE_NAME + ".tmp-*")):
            self.stats["temporary_file_left"] += 1

        record, error = read_progress(self.data)
        if error:
            return f"{where}: {FILE_NAME} is damaged: {error}"
        # Without a file the start writes the fresh record at once.
        if record not in [self.on_disk, start] + plan.saves:
            return (f"{where}: {FILE_NAME} holds {describe(record)}, which no save of the run "
                    f"could leave; before the run it held {describe(self.on_disk)}")
        if not killed and record != plan.saves[-1]:
            return f"{where}: the run ended by itself but did not save its last record"
        if record != self.on_disk:
            self.stats["file_changed"] += 1
            before = self.on_disk.solved_count() if self.on_disk else 0
            self.stats["solves_found"] += record.solved_count() - before
        self.on_disk = record
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--levels", required=True, help="the level tool, pexiro-levels")
    parser.add_argument("--work", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--kills", type=int, default=200, help="kills over all lanes")
    parser.add_argument("--lanes", type=int, default=4)
    parser.add_argument("--max-delay", type=float,
                        help="longest time from a start to its kill, in seconds (default: "
                             "the start and ten levels, as timed by the control run)")
    args = parser.parse_args()

    work = fresh_folder(pathlib.Path(args.work).resolve())
    game = Game(args.game, load_campaign(args.levels))
    began = time.monotonic()
    failure, max_delay = control_run(game, work / "control", random.Random(args.seed))
    stats = Counter()
    if not failure:
        max_delay = args.max_delay or max_delay
        lanes = [Lane(game, work / f"lane{n}", args.seed * 1000 + n, max_delay)
                 for n in range(args.lanes)]
        shares = [args.kills // args.lanes + (n < args.kills % args.lanes)
                  for n in range(args.lanes)]
        with concurrent.futures.ThreadPoolExecutor(args.lanes) as pool:
            failures = list(pool.map(Lane.run, lanes, shares))
        failure = next((f for f in failures if f), None)
        for lane in lanes:
            stats.update(lane.stats)
    print(f"seed {args.seed}: {stats['kills']} kills in {stats['runs']} runs "
          f"({stats['ended_by_themselves']} ended by themselves); the file changed after "
          f"{stats['file_changed']} of them, a temporary file was left by "
          f"{stats['temporary_file_left']} (killed inside a save), {stats['solves_found']} "
          f"solves found on disk, {stats['campaigns']} whole campaigns; "
          f"{time.monotonic() - began:.1f} s")
    if failure:
        print(f"FAIL: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
