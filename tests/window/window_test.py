#!/usr/bin/env python3
"""The game in a real window on a virtual X display: xdotool clicks the main
menu's play button and then level 1 at their pixel positions, worked out from
the dumps' design units and the window's size; `import` takes a screenshot of
the screen; a dump must then show the board (GameScene, tag 9999) and the
screenshot must show the board's cells where the dump puts them.

The script runs in the window as well (its waits are real time then): it
dumps the main menu, the level screen and the board at fixed moments, and the
clicks go in between, each as soon as the dump before it is written.

Exits with 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.

    window_test.py --game pexiro --work DIR
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import time

from xvfb import fresh_folder, skip_without, verdict, virtual_display

WINDOW_PIXELS = (540, 960)
SCREEN = (1280, 1024)
DAY_BACKGROUND = (218, 237, 241)
DAY_TEXT = (81, 93, 106)  # also the tint of the colour cells' frames
SCRIPT = """\
wait 4
dump menu.json
wait 3
dump levels.json
wait 3
dump board.json
wait 4
quit
"""


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def child(node, tag):
    return next((c for c in node.get("children", []) if c.get("tag") == tag), None)


def start_layer(dump):
    return next((c for c in dump["scene"].get("children", []) if c.get("class") == "StartLayer"),
                None)


def wait_for(path, process, seconds=30):
    """The dump at `path` once written whole; None when the game ended first."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if path.exists():
            try:
                return json.loads(path.read_text())
            except json.JSONDecodeError:
                pass  # still being written
        if process.poll() is not None:
            return None
        time.sleep(0.05)
    return None


def xdotool(*args, env):
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True,
                          text=True, timeout=30).stdout


class Window:
    """The game's window: its place on the screen and the design-to-pixel map."""

    def __init__(self, pid, design, env):
        self.env = env
        self.id = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid),
                          env=env).split()[0]
        geometry = dict(line.split("=") for line in
                        xdotool("getwindowgeometry", "--shell", self.id, env=env).split())
        self.left, self.top = int(geometry["X"]), int(geometry["Y"])
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The whole design area fills the window; design y grows upwards.
        self.scale_x = self.width / design["width"]
        self.scale_y = self.height / design["height"]

    def pixel(self, point):
        """A design point as a pixel of the window."""
        x, y = point
        return round(x * self.scale_x), round(self.height - y * self.scale_y)

    def click(self, point):
        px, py = self.pixel(point)
        xdotool("mousemove", "--window", self.id, str(px), str(py), "click", "1", env=self.env)
        return px, py


def play_button(dump):
    layer = start_layer(dump)
    menu = child(layer, 0) if layer else None
    button = child(menu, 8) if menu else None
    return tuple(button["center"]) if button else None


def level_button(dump, level):
    layer = start_layer(dump)
    page = child(layer, 2) if layer else None
    for node in nodes(page or {}):
        if node.get("type") == "MenuItem" and node.get("tag") == level and node.get("enabled"):
            return tuple(node["center"])
    return None


def pixel_row(image, x, y, width):
    """The colours of `width` pixels from (x, y) rightwards."""
    text = subprocess.run(["convert", str(image), "-crop", f"{width}x1+{x}+{y}", "-depth", "8",
                           "txt:-"], check=True, capture_output=True, text=True).stdout
    # Lines like "0,0: (218,237,241)  #DAEDF1  srgb(218,237,241)" after a header.
    colours = []
    for line in text.splitlines()[1:]:
        values = line.split("(")[1].split(")")[0].split(",")
        colours.append(tuple(round(float(v)) for v in values[:3]))
    return colours


def close(colour, expected, slack=12):
    return all(abs(a - b) <= slack for a, b in zip(colour, expected))


def check_board(board, shot, window):
    """Problems with the board in the last dump and on the screenshot."""
    layer = start_layer(board)
    scene = child(layer, 9999) if layer else None
    if scene is None or scene.get("class") != "GameScene":
        return ["the dump after the clicks shows no GameScene under tag 9999"]
    problems = []
    if not scene.get("visible"):
        problems.append("the GameScene is not visible")
    cells = child(scene, 0)
    items = [c for c in (cells or {}).get("children", []) if c.get("type") == "MenuItem"]
    if not items:
        problems.append("the board holds no colour cells")
    # On the screen: the window's left edge shows the day background, and a
    # line through a colour cell crosses its frame, drawn in the day text colour.
    edge = pixel_row(shot, window.left, window.top + window.height // 2, 4)
    if not all(close(colour, DAY_BACKGROUND) for colour in edge):
        problems.append(f"the window's left edge is {edge}, not the day background")
    for item in items:
        (x0, _), (x1, y) = window.pixel(item["box"][:2]), window.pixel(item["center"])
        line = pixel_row(shot, window.left + x0, window.top + y, x1 - x0)
        if not any(close(colour, DAY_TEXT) for colour in line):
            problems.append(f"the screenshot shows no frame of cell {item['tag']} "
                            f"on row {window.top + y}")
    return problems


def run(game, work, display):
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=str(work / "config"))
    env.pop("SDL_VIDEODRIVER", None)
    (work / "window.txt").write_text(SCRIPT)
    data = work / "data"
    command = [game, "--size", f"{WINDOW_PIXELS[0]}x{WINDOW_PIXELS[1]}", "--epoch", "1700000000",
               "--data", str(data), "--script", "window.txt"]
    log = open(work / "game.log", "w")
    process = subprocess.Popen(command, cwd=work, env=env, stdout=log, stderr=log)
    try:
        menu = wait_for(work / "menu.json", process)
        if menu is None or play_button(menu) is None:
            return ["no main menu with its play button (tag 8) in menu.json"]
        window = Window(process.pid, menu["window"], env)
        print(f"window {window.width} x {window.height} at ({window.left}, {window.top}), "
              f"{window.scale_x:.4f} pixels per design unit")
        print(f"play button {play_button(menu)} clicked at pixel {window.click(play_button(menu))}")

        levels = wait_for(work / "levels.json", process)
        target = level_button(levels, 0) if levels else None
        if target is None:
            return ["the click on the play button did not open the level screen with level 1"]
        print(f"level 1 {target} clicked at pixel {window.click(target)}")

        board = wait_for(work / "board.json", process)
        if board is None:
            return ["no board.json"]
        shot = work / "screen.png"
        subprocess.run(["import", "-window", "root", str(shot)], env=env, check=True,
                       timeout=30)
        problems = check_board(board, shot, window)
        code = process.wait(timeout=30)
        if code != 0:
            problems.append(f"the game exited with {code}")
        return problems
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        log.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    skip = skip_without("Xvfb", "xdotool", "import", "convert")
    if skip is not None:
        return skip
    work = fresh_folder(args.work)
    with virtual_display(*SCREEN) as display:
        problems = run(str(pathlib.Path(args.game).resolve()), work, display)
    return verdict("window test", problems, f"screenshot {work / 'screen.png'}")


if __name__ == "__main__":
    sys.exit(main())
