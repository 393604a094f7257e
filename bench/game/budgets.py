#!/usr/bin/env python3
"""Runs the game's budgets and prints one table: figure, target, measured, pass/miss.

    budgets.py BUILD_DIR [--runs N]

BUILD_DIR holds the built pexiro, game_frame_bench and game_splash_load_bench
(scripts/bench.sh builds them with the default preset). The figures:
  - CPU time of the main thread per frame of five screens while they move, on
    OpenGL (llvmpipe here, at most 2 ms) and software (at most 8 ms), at
    640 x 1136 (game_frame_bench);
  - an idle frame of each screen: draw calls and time;
  - start of the process to the first splash frame, `pexiro --headless` with
    PEXIRO_STARTUP_TRACE (the host prints the CLOCK_MONOTONIC time of the
    finished first frame; this script reads the same clock just before it
    starts the process); median of N starts; the same in a 540 x 960 window
    on a virtual X display (Xvfb, kept up between the starts), with the steps
    on the way (video, GL library, window, renderer, game) and the audio
    device opened after it;
  - the end of the splash, InitWorld::menuCallbackNext, and the longest frame
    from there to the main menu on OpenGL (game_splash_load_bench);
  - peak resident memory (GNU time -v) of a run through every screen
    (scripts/every_screen.txt) and of the next start with the rate prompt;
  - one outward call through a Java VM, the per-frame reward poll with its
    method id cached (jvm_host_call_bench), into the Java host's stand-in.
Headless runs draw in software unless given --renderer gl (OpenGL on
llvmpipe here); the start-up and memory figures are taken both ways.
"""

import argparse
import datetime
import json
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
SCRIPTS = HERE / "scripts"
sys.path.insert(0, str(HERE.parent.parent / "tests" / "window"))
from xvfb import missing_programs, virtual_display  # noqa: E402
FRAME_MS = 1000.0 / 60.0
SCREENS = [
    ("MainMenu", "main menu"),
    ("LevelPage", "level page with its list"),
    ("BoardPalette", "8 x 9 board with the palette open"),
    ("Completion", "completion panel over a board"),
    ("AlertOverMenu", "alert over the main menu"),
]
# The headless renderers: software, the default, and OpenGL.
RENDERERS = (("software", []), ("GL", ["--renderer", "gl"]))
EPOCH = 1700000000


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, target, measured, passed):
        verdict = "info" if passed is None else ("pass" if passed else "MISS")
        self.rows.append((figure, target, measured, verdict))

    def text(self):
        head = ("figure", "target", "measured", "pass/miss")
        widths = [max(len(r[i]) for r in self.rows + [head]) for i in range(4)]
        line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
        rule = "|" + "|".join("-" * (w + 2) for w in widths) + "|"
        return "\n".join([line(head), rule] + [line(r) for r in self.rows])


def run_benchmark(program, out_json):
    subprocess.run([str(program), "--benchmark_out=" + str(out_json),
                    "--benchmark_out_format=json"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = {}
    for entry in json.loads(out_json.read_text())["benchmarks"]:
        name = entry["name"].split("/manual_time")[0].split("/iterations:")[0]
        results[name] = entry
    return results


def ms(entry):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
    return entry["real_time"] * scale  # manual time: main-thread CPU or elapsed, per benchmark


def skipped(entry):
    return entry is None or entry.get("error_occurred", False)


def frame_rows(table, frames):
    for key, label in SCREENS:
        for renderer, target in (("OpenGL", 2.0), ("Software", 8.0)):
            entry = frames.get(f"Frame/{key}/{renderer}/Moving")
            figure = f"frame CPU, {label}, {'GL' if renderer == 'OpenGL' else 'software'}"
            if skipped(entry):
                table.add(figure, f"<= {target:.0f} ms", "not measured", False)
                continue
            cpu = ms(entry)
            measured = (f"{cpu:.3f} ms ({cpu / FRAME_MS:.1%} of 16.7 ms; "
                        f"{entry['draw_calls']:.0f} calls, {entry['quads']:.0f} quads)")
            table.add(figure, f"<= {target:.0f} ms", measured, cpu <= target)
    for key, label in SCREENS:
        entry = frames.get(f"Frame/{key}/OpenGL/Idle")
        figure = f"idle frame, {label}"
        if skipped(entry):
            table.add(figure, "0 calls, <= 0.05 ms", "not measured", False)
            continue
        cpu = ms(entry)
        drawn = entry["frames_drawn"]
        calls = entry["draw_calls"]
        table.add(figure, "0 calls, <= 0.05 ms",
                  f"{calls:.0f} calls ({drawn:.0%} drawn), {cpu * 1000:.2f} us",
                  calls == 0 and drawn == 0 and cpu <= 0.05)


def traced_starts(command, runs, env):
    """Each step's time from the start, in ms, over the runs that printed a first frame."""
    env = dict(env, PEXIRO_STARTUP_TRACE="1")
    steps = {}
    for _ in range(runs):
        start = time.clock_gettime(time.CLOCK_MONOTONIC)
        done = subprocess.run(command, env=env, capture_output=True, text=True)
        found = dict(re.findall(r"^pexiro-trace (\S+) ([0-9.]+)$", done.stderr, re.M))
        if done.returncode == 0 and "first-frame" in found:
            for step, at in found.items():
                steps.setdefault(step, []).append((float(at) - start) * 1000.0)
    return steps


def first_frame_ms(pexiro, runs, renderer_args):
    script = SCRIPTS / "first_frame.txt"
    with tempfile.TemporaryDirectory(prefix="pexiro-bench-") as data:
        return traced_starts([str(pexiro), "--headless", *renderer_args, "--size", "640x1136",
                              "--data", data, "--script", str(script)], runs,
                             os.environ).get("first-frame", [])


def window_first_frame_ms(pexiro, runs, renderer_args):
    script = SCRIPTS / "first_frame.txt"
    # A display that stays up between the starts, as a desktop's does.
    with virtual_display(stays_up=True) as display, \
            tempfile.TemporaryDirectory(prefix="pexiro-bench-") as work:
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=work + "/config")
        return traced_starts([str(pexiro), *renderer_args, "--size", "540x960", "--data",
                              work + "/data", "--script", str(script)], runs, env)


def median_text(times):
    return (f"{statistics.median(times):.1f} ms median of {len(times)} (min {min(times):.1f}, "
            f"max {max(times):.1f})")


def startup_rows(table, pexiro, runs):
    for label, renderer_args in RENDERERS:
        times = first_frame_ms(pexiro, runs, renderer_args)
        figure = f"start to first splash frame, headless {label}"
        if not times:
            table.add(figure, "<= 100 ms", "no trace line", False)
            continue
        table.add(figure, "<= 100 ms", median_text(times), statistics.median(times) <= 100.0)
    for label, renderer_args in (("GL", []), ("software", ["--renderer", "software"])):
        figure = f"start to first splash frame, window {label} (Xvfb)"
        if missing_programs("Xvfb"):
            table.add(figure, "<= 150 ms", "not measured (no Xvfb)", False)
            continue
        steps = window_first_frame_ms(pexiro, runs, renderer_args)
        times = steps.get("first-frame", [])
        if not times:
            table.add(figure, "<= 150 ms", "no trace line", False)
            continue
        on_the_way = ", ".join(f"{step} {statistics.median(at):.0f}" for step, at in steps.items()
                               if step not in ("first-frame", "audio"))
        table.add(figure, "<= 150 ms", f"{median_text(times)}; steps at {on_the_way} ms",
                  statistics.median(times) <= 150.0)


def splash_rows(table, splash):
    whole = splash.get("EndOfSplash/whole")
    if skipped(whole):
        table.add("end-of-splash loading", "<= 16 ms", "not measured", False)
        return
    steps = ", ".join(f"{name} {ms(splash[f'EndOfSplash/{name}']):.2f}"
                      for name in ("strings", "sounds", "sheet", "progress", "main_layer")
                      if not skipped(splash.get(f"EndOfSplash/{name}")))
    elapsed = ms(whole)
    table.add("end-of-splash loading (menuCallbackNext)", "<= 16 ms",
              f"{elapsed:.2f} ms elapsed, {whole['cpu_ms']:.2f} ms CPU ({steps} ms)",
              elapsed <= 16.0)
    longest = splash.get("EndOfSplash/longest_frame_gl")
    figure = "longest frame, splash end to main menu, GL"
    if skipped(longest):
        table.add(figure, "<= 16.7 ms", "not measured", False)
    else:
        median = longest["median_ms"]
        table.add(figure, "<= 16.7 ms",
                  f"{median:.2f} ms elapsed, median of {longest['iterations']} starts "
                  f"(mean {ms(longest):.2f})", median <= FRAME_MS)


def peak_kb(pexiro, renderer_args):
    """Peak RSS of the every-screen run and the next start, from GNU time -v."""
    peaks = []
    with tempfile.TemporaryDirectory(prefix="pexiro-bench-") as work:
        for script, epoch in (("every_screen.txt", EPOCH), ("every_screen_later.txt", EPOCH + 1000)):
            done = subprocess.run(["/usr/bin/time", "-v", str(pexiro), "--headless",
                                   *renderer_args, "--size", "640x1136", "--epoch", str(epoch),
                                   "--data", work + "/data", "--script", str(SCRIPTS / script)],
                                  cwd=work, capture_output=True, text=True)
            found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
            if done.returncode != 0 or not found:
                return None
            peaks.append(int(found.group(1)))
        ended = json.loads(pathlib.Path(work, "every_screen_end.json").read_text())
        prompt = json.loads(pathlib.Path(work, "rate_prompt.json").read_text())
    if not (shows(ended["scene"], "StartLayer") and shows(prompt["scene"], "RateAppLayer")):
        return None  # the run did not get where the scripts lead
    return max(peaks)


def shows(node, game_class):
    return node.get("class") == game_class or any(
        shows(child, game_class) for child in node.get("children", []))


def memory_rows(table, pexiro):
    # The budget is for the run as it starts by default; with --renderer gl the
    # figure adds the GL driver (llvmpipe maps LLVM and compiles its shaders).
    for (label, renderer_args), budgeted in zip(RENDERERS, (True, False)):
        figure = f"peak memory, every screen, headless {label}"
        target = "<= 60 MB" if budgeted else "-"
        kb = peak_kb(pexiro, renderer_args)
        if kb is None:
            table.add(figure, target, "run failed", False)
            continue
        table.add(figure, target, f"{kb / 1024:.1f} MB",
                  kb <= 60 * 1024 if budgeted else None)


def jvm_call_rows(table, calls):
    entry = calls.get("RewardPollThroughJvm")
    figure = "outward call through the JVM (reward poll, cached look-up)"
    if skipped(entry):
        table.add(figure, "<= 2 us", "not measured", False)
        return
    us = ms(entry) * 1000
    table.add(figure, "<= 2 us", f"{us * 1000:.0f} ns", us <= 2.0)


def machine():
    model = "unknown CPU"
    for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    load = os.getloadavg()[0]
    return (f"{datetime.date.today().isoformat()}, {os.cpu_count()} CPUs ({model}), "
            f"load {load:.1f} at the start")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=20, help="starts timed for the start-up")
    args = parser.parse_args()
    build = args.build.resolve()
    pexiro = build / "host/desktop/pexiro"
    print(f"Budgets, {machine()}", flush=True)
    table = Table()
    with tempfile.TemporaryDirectory(prefix="pexiro-bench-") as out:
        out = pathlib.Path(out)
        frames = run_benchmark(build / "bench/game/game_frame_bench", out / "frames.json")
        splash = run_benchmark(build / "bench/game/game_splash_load_bench", out / "splash.json")
        calls = run_benchmark(build / "bench/jvm/jvm_host_call_bench", out / "jvm_calls.json")
    frame_rows(table, frames)
    startup_rows(table, pexiro, args.runs)
    splash_rows(table, splash)
    memory_rows(table, pexiro)
    jvm_call_rows(table, calls)
    print(table.text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
