#!/usr/bin/env python3
"""Stop signals and the headless run without a script.

Each case starts `pexiro --headless` in a scratch data folder, lets it run,
sends a signal and checks the exit code (128 + the signal), that nothing was
printed (a debug build, always verbose, may print) and that the progress file was written as at `quit`. A run without a
script must keep the real clock's pace: over the seconds it runs it may use
only a small part of one CPU.

    signals_test.py --game pexiro --work DIR [--debug-build]
"""
import argparse
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import time

# Clock ticks of /proc/PID/stat.
TICKS = os.sysconf("SC_CLK_TCK")
RUN_SECONDS = 4.0  # past the splash, which writes the progress file
MAX_CPU_SHARE = 0.35  # a spinning run uses the whole CPU

CASES = [
    # name, script (None: no --script; else far longer than the run), signal
    ("idle SIGINT", None, signal.SIGINT),
    ("idle SIGTERM", None, signal.SIGTERM),
    ("script SIGTERM", "wait 86400\n" * 1000, signal.SIGTERM),
    ("script SIGINT", "wait 86400\n" * 1000, signal.SIGINT),
]


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def run_case(game, work, quiet, name, script, sig):
    folder = work / name.replace(" ", "_")
    folder.mkdir(parents=True)
    command = [game, "--headless", "--data", str(folder / "data"), "--epoch", "1700000000"]
    if script is not None:
        (folder / "script.txt").write_text(script)
        command += ["--script", str(folder / "script.txt")]
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    problems = []
    try:
        time.sleep(RUN_SECONDS)
        if process.poll() is not None:
            return [f"{name}: ended by itself with {process.returncode}"]
        share = cpu_seconds(process.pid) / RUN_SECONDS
        if script is None and share > MAX_CPU_SHARE:
            problems.append(f"{name}: used {share:.0%} of a CPU; it should keep real time")
        process.send_signal(sig)
        output, _ = process.communicate(timeout=20)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if process.returncode != 128 + sig:
        problems.append(f"{name}: exit code {process.returncode}, not {128 + sig}")
    if output and quiet:
        problems.append(f"{name}: printed {output[:200]!r}")
    if not (folder / "data" / "pexiro.dat").is_file():
        problems.append(f"{name}: no progress file")
    print(f"{name}: exit {process.returncode}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--debug-build", action="store_true")
    args = parser.parse_args()
    work = pathlib.Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    game = str(pathlib.Path(args.game).resolve())
    problems = [p for case in CASES for p in run_case(game, work, not args.debug_build, *case)]
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"signals test: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
