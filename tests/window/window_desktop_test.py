#!/usr/bin/env python3
"""The window as a desktop player uses it, on a virtual X display with
xdotool:

  0. the window shows the game's icon;
  1. the mouse wheel over the level list scrolls it (and back), a wheel over
     the logo does nothing;
  2. a forced size (800 x 600, as a tiling manager gives it) shows the game
     letterboxed at once, and a click on the pause button at its new place
     opens the pause panel;
  3. F11 makes the window fullscreen, Ctrl+Q ends the game with code 0 before
     the script is over, and nothing was printed (a debug build, which is
     always verbose, may print);
  4. the next start without --size comes back fullscreen, F11 gives the
     800 x 600 window, Ctrl+Q saves that; a third start shows it, and a
     fourth shows it where the third left it.

The display runs openbox, a window manager that knows fullscreen. Each run
of the test has a scratch config folder (XDG_CONFIG_HOME) and data folder.
Exits with 77 (skipped) when Xvfb, openbox, xdotool, xprop or ImageMagick is missing.

    window_desktop_test.py --game pexiro --work DIR [--debug-build]
"""
import argparse
import os
import pathlib
import subprocess
import sys
import time

from window_test import child, level_button, play_button, start_layer, wait_for, xdotool, nodes
from xvfb import fresh_folder, killed_at_end, skip_without, verdict, virtual_display, window_manager

SCREEN = (1280, 1024)
FORCED = (800, 600)
PAUSE_BUTTON = (60, 1076)  # design units at 640 x 1136
SCRIPT = "".join(f"wait {seconds}\ndump {name}.json\n" for seconds, name in
                 [(4, "menu"), (3, "levels"), (2, "wheeled"), (2, "unwheeled"), (3, "board"),
                  (2, "resized"), (2, "paused")]) + "wait 30\n"
IDLE_SCRIPT = "wait 3\ndump shown.json\nwait 30\n"


class Window:
    """The game's window and the letterboxed design-to-pixel map."""

    def __init__(self, pid, design, env):
        self.env = env
        self.design = design
        self.id = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid),
                          env=env).split()[0]
        self.measure()

    def measure(self):
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", self.id, env=self.env).split())
        self.left, self.top = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.scale = min(self.width / self.design["width"], self.height / self.design["height"])
        self.offset_x = (self.width - self.design["width"] * self.scale) / 2
        self.offset_y = (self.height - self.design["height"] * self.scale) / 2

    def pixel(self, point):
        x, y = point
        return (round(self.offset_x + x * self.scale),
                round(self.offset_y + (self.design["height"] - y) * self.scale))

    def move(self, point):
        px, py = self.pixel(point)
        xdotool("mousemove", "--window", self.id, str(px), str(py), env=self.env)

    def click(self, point, button="1"):
        self.move(point)
        xdotool("click", button, env=self.env)

    def wheel(self, point, button, times):
        self.move(point)
        xdotool("click", "--repeat", str(times), "--delay", "30", button, env=self.env)

    def key(self, name):
        xdotool("key", "--window", self.id, name, env=self.env)


def list_offset(dump):
    """The level list's scroll position: its row container's y."""
    table = next((n for n in nodes(dump["scene"]) if n.get("type") == "TableView"), None)
    return table["children"][0]["position"][1] if table and table.get("children") else None


def start(game, work, name, extra, script, env):
    folder = work / name
    folder.mkdir()
    (folder / "script.txt").write_text(script)
    command = [game, "--epoch", "1700000000", "--data", str(work / "data"), *extra,
               "--script", "script.txt"]
    return folder, subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT)


QUIET = True  # a release build's normal start prints nothing


def finish(process, name, problems):
    try:
        output, _ = process.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        output, _ = process.communicate()
        problems.append(f"{name}: Ctrl+Q did not end the game")
        return
    if process.returncode != 0:
        problems.append(f"{name}: exit code {process.returncode}")
    # The one console line the game has is its puzzle load's.
    chatter = [line for line in output.decode(errors="replace").splitlines()
               if not line.startswith("_level:")]
    if chatter and QUIET:
        problems.append(f"{name}: a normal start printed {chatter[:5]}")


def first_run(game, work, env):
    problems = []
    folder, process = start(game, work, "first", ["--size", "540x960"], SCRIPT, env)
    with killed_at_end(process):
        menu = wait_for(folder / "menu.json", process)
        if menu is None or play_button(menu) is None:
            return ["no main menu"]
        window = Window(process.pid, menu["window"], env)
        problems += check_icon(window)
        window.click(play_button(menu))
        levels = wait_for(folder / "levels.json", process)
        level_one = level_button(levels, 0) if levels else None
        if level_one is None:
            return ["the play button did not open the level screen"]
        top = list_offset(levels)
        window.wheel(level_one, "5", 3)  # wheel down over the list
        wheeled = wait_for(folder / "wheeled.json", process)
        window.wheel((320, 1000), "4", 3)  # over the logo: nothing happens
        window.wheel(level_one, "4", 3)
        unwheeled = wait_for(folder / "unwheeled.json", process)
        down, back = list_offset(wheeled), list_offset(unwheeled)
        print(f"level list at {top}, after three notches down {down}, back up {back}")
        if down is None or down <= top:
            problems.append(f"the wheel did not scroll the list down ({top} -> {down})")
        if back != top:
            problems.append(f"the wheel did not bring the list back ({down} -> {back})")
        window.click(level_one)
        board = wait_for(folder / "board.json", process)
        scene = child(start_layer(board), 9999) if board else None
        if scene is None:
            return problems + ["level 1 did not open"]
        xdotool("windowsize", window.id, *map(str, FORCED), env=env)
        resized = wait_for(folder / "resized.json", process)
        window.measure()
        print(f"window now {window.width} x {window.height}, {window.scale:.4f} px per unit")
        if (window.width, window.height) != FORCED:
            problems.append(f"the window is {window.width} x {window.height}, not {FORCED}")
        if resized["window"] != menu["window"]:
            problems.append(f"the design size changed to {resized['window']}")
        shot = folder / "resized.png"
        subprocess.run(["import", "-window", window.id, str(shot)], env=env, check=True)
        problems += check_letterbox(shot, window)
        window.click(PAUSE_BUTTON)
        paused = wait_for(folder / "paused.json", process)
        if paused is None or child(start_layer(paused), 7) is None:
            problems.append("the click on the pause button at its new place opened no pause panel")
        window.key("F11")
        time.sleep(1)
        window.measure()
        if (window.width, window.height) != SCREEN:
            problems.append(f"F11: the window is {window.width} x {window.height}, not fullscreen")
        window.key("ctrl+q")
        finish(process, "first start", problems)
        return problems


def check_icon(window):
    """The window carries the game's icon (the 128 pixel one of the resource root)."""
    shown = subprocess.run(["xprop", "-id", window.id, "-notype", "-f", "_NET_WM_ICON", "32c",
                            " $0 $1", "_NET_WM_ICON"], env=window.env, capture_output=True,
                           text=True).stdout.split()
    return [] if shown[1:] == ["128", "128"] else [f"the window has no icon ({' '.join(shown)})"]


def check_letterbox(shot, window):
    """Black bars left and right of the game, the day background inside."""
    text = subprocess.run(["convert", str(shot), "-crop", f"{window.width}x1+0+{window.height // 2}",
                           "-depth", "8", "txt:-"], check=True, capture_output=True,
                          text=True).stdout.splitlines()[1:]
    colours = [tuple(round(float(v)) for v in line.split("(")[1].split(")")[0].split(",")[:3])
               for line in text]
    inner = round(window.offset_x)
    problems = []
    if inner < 10 or any(max(c) > 10 for c in colours[:inner - 2]):
        problems.append(f"no black bar left of the game (game starts at pixel {inner})")
    if not all(abs(a - b) <= 12 for a, b in zip(colours[inner + 3], (218, 237, 241))):
        problems.append(f"the game's left edge shows {colours[inner + 3]}, not the background")
    return problems


def later_run(game, work, env, name, expected, forced_place=None):
    """A start without --size: the window comes back as `expected` (w, h);
    at `forced_place` when it is the forced size. Returns the problems and
    where the window was."""
    problems = []
    folder, process = start(game, work, name, [], IDLE_SCRIPT, env)
    with killed_at_end(process):
        shown = wait_for(folder / "shown.json", process)
        if shown is None:
            return [f"{name}: did not start"], None
        window = Window(process.pid, shown["window"], env)
        print(f"{name}: window {window.width} x {window.height} at ({window.left}, {window.top})")
        if forced_place is not None and (window.left, window.top) != forced_place:
            problems.append(f"{name}: the window is at ({window.left}, {window.top}), not where "
                            f"it was left, {forced_place}")
        if (window.width, window.height) != expected:
            problems.append(f"{name}: the window is {window.width} x {window.height}, "
                            f"not {expected[0]} x {expected[1]}")
        if expected == SCREEN:
            window.key("F11")  # back to the saved normal size
            time.sleep(1)
            window.measure()
            if (window.width, window.height) != FORCED:
                problems.append(f"{name}: leaving fullscreen gave {window.width} x "
                                f"{window.height}, not {FORCED}")
        place = (window.left, window.top)
        window.key("ctrl+q")
        finish(process, name, problems)
        return problems, place


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--debug-build", action="store_true")
    args = parser.parse_args()
    global QUIET
    QUIET = not args.debug_build
    skip = skip_without("Xvfb", "openbox", "xdotool", "xprop", "import", "convert")
    if skip is not None:
        return skip
    work = fresh_folder(args.work)
    game = str(pathlib.Path(args.game).resolve())
    with virtual_display(*SCREEN) as display:
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=str(work / "config"))
        env.pop("SDL_VIDEODRIVER", None)
        with window_manager(env):
            problems = first_run(game, work, env)
            if not problems:
                problems, _ = later_run(game, work, env, "second start", SCREEN)
            if not problems:
                problems, place = later_run(game, work, env, "third start", FORCED)
            if not problems:
                problems, _ = later_run(game, work, env, "fourth start", FORCED, place)
    state = work / "config" / "pexiro" / "window.conf"
    print(state.read_text() if state.exists() else "no window.conf")
    return verdict("desktop window test", problems, f"work folder {work}")


if __name__ == "__main__":
    sys.exit(main())
