#!/usr/bin/env python3
"""How far software frames are from GL frames on the game's largest board.

    python3 bench/engine_render/software_vs_gl.py [BUILD_DIR [FRAMES_DIR]]

BUILD_DIR defaults to build; FRAMES_DIR, when given, keeps the screenshots.

Plays stage 3's first 8 x 9 board with a palette open through the headless
desktop program twice, with `--renderer gl` and `--renderer software`, with
the colour marks off and on, and prints ImageMagick's normalised RMSE of each
pair of screenshots (540 x 960), over the whole frame and over the box of
the turned next button, and how many pixel rows the button's top edge
moved. The record that opens the board (stages 1 and 2 and the levels before
it solved) is written into a scratch data folder first. Needs `compare` and
`convert` (ImageMagick) and EGL for the GL run.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

SIZE = (540, 960)
DESIGN_HEIGHT = 1136.0
SCALE = SIZE[1] / DESIGN_HEIGHT  # 540 x 960 shows the 640 x 1136 design area whole


def run(game, data, script_text, work, *flags):
    script = work / "run.script"
    script.write_text(script_text)
    subprocess.run([str(game), "--headless", "--size", f"{SIZE[0]}x{SIZE[1]}", "--data", str(data),
                    "--epoch", "1700000000", "--script", str(script), *flags],
                   cwd=work, check=True, stdout=subprocess.DEVNULL)


def child(node, step):
    for c in node.get("children", []):
        if (step.startswith("@") and c.get("class") == step[1:]) or \
           (step.startswith("#") and c.get("tag") == int(step[1:])):
            return c
    return None


def at(node, path):
    for step in path.split("."):
        node = child(node, step) if node else None
    return node


def find_button(node, tag):
    for c in node.get("children", []):
        if c.get("tag") == tag and c.get("type") == "MenuItem":
            return c
        below = find_button(c, tag)
        if below:
            return below
    return None


def first_eight_by_nine(levels_tool):
    listing = subprocess.run([str(levels_tool), "print"], capture_output=True, text=True,
                             check=True).stdout
    for line in listing.splitlines():
        word = line.split(" ")
        if len(word) >= 6 and word[0] == "board" and word[1] == "2" and word[4:6] == ["8", "9"]:
            return int(word[2])
    sys.exit("stage 3 has no 8 x 9 board")


def progress_before(level):
    record = bytearray(228)
    record[24:28] = b"\x01\x01\x01\x01"
    record[28:28 + 100 + level] = b"\x01" * (100 + level)
    return bytes(record)


def to_level_list(marks):
    # The main menu takes taps after 4 s; the marks switch sits under the sound switch.
    steps = ["wait 4.2"] + (["tap 580 976", "wait 0.2"] if marks else [])
    steps += ["tap 320 568", "wait 1", "tap 400 190", "wait 0.6", "tap 400 190", "wait 0.6"]
    return "\n".join(steps) + "\n"


def rmse(a, b, crop=None):
    args = ["compare", "-metric", "RMSE"]
    if crop:
        a, b = f"{a}[{crop}]", f"{b}[{crop}]"
    done = subprocess.run(args + [str(a), str(b), "null:"], capture_output=True, text=True)
    return float(done.stderr.split("(")[1].split(")")[0])


def top_edge(picture, box):
    """The first row, from the top of `box` (x, y, w, h), that is not all background."""
    x, y, w, h = box
    rows = subprocess.run(["convert", f"{picture}[{w}x{h}+{x}+{y}]", "-colorspace", "gray",
                           "-scale", f"1x{h}!", "txt:-"], capture_output=True, text=True,
                          check=True).stdout.splitlines()[1:]
    levels = [float(r.split("(")[1].split(")")[0].split(",")[0].rstrip("%")) for r in rows]
    background = levels[0]
    for row, level in enumerate(levels):
        if abs(level - background) > 2.0:
            return y + row
    return None


def compare_frames(game, work, name, record, steps):
    """Prints a row for one frame: `steps` played from a data folder holding
    `record` (or none), shot on GL and in software."""
    slug = "".join(c if c.isalnum() else "_" for c in name)
    data = work / f"data-{slug}"
    shots = {}
    dump = None
    for renderer in ("gl", "software"):
        data.mkdir(exist_ok=True)
        for old in data.iterdir():
            old.unlink()
        if record is not None:
            (data / "pexiro.dat").write_bytes(record)
        shot = work / f"{slug}-{renderer}.png"
        run(game, data, steps + f"screenshot {shot.name}\ndump {slug}.json\n", work,
            "--renderer", renderer)
        shots[renderer] = shot
        dump = json.loads((work / f"{slug}.json").read_text())["scene"]
    whole = rmse(shots["gl"], shots["software"])
    # Quarter-turned nodes: the tutorial's next button.
    parts, edges = [], []
    for node in walk(dump):
        if node.get("visible", True) and abs(abs(node.get("rotation", 0)) - 90) < 0.5:
            box = pixel_box(node["box"])
            parts.append(f"{100 * rmse(shots['gl'], shots['software'], crop_of(box)):.2f} %")
            edges.append(f"{top_edge(shots['gl'], box)} / {top_edge(shots['software'], box)}")
    print(f"| {name} | {100 * whole:.2f} % | {', '.join(parts) or '-'} | "
          f"{', '.join(edges) or '-'} |")


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    game = build / "host/desktop/pexiro"
    level = first_eight_by_nine(build / "tools/levels/pexiro-levels")
    record = progress_before(level)
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else scratch)
        work.mkdir(parents=True, exist_ok=True)
        data = work / "data"
        data.mkdir(exist_ok=True)
        (data / "pexiro.dat").write_bytes(record)
        run(game, data, to_level_list(False) + "dump list.json\n", work)
        button = find_button(at(json.loads((work / "list.json").read_text())["scene"],
                                "@StartLayer.#2"), level)
        to_board = f"tap {button['center'][0]} {button['center'][1]}\nwait 1\n"
        run(game, data, to_level_list(False) + to_board + "dump board.json\n", work)
        board = json.loads((work / "board.json").read_text())["scene"]
        opening = None
        for cell in at(board, "@StartLayer.@GameScene.#0")["children"]:
            tap = f"tap {cell['center'][0]} {cell['center'][1]}\nwait 0.3\n"
            run(game, data, to_level_list(False) + to_board + tap + "dump open.json\n", work)
            if at(json.loads((work / "open.json").read_text())["scene"],
                  "@StartLayer.@GameScene.#1"):
                opening = tap
                break
        if opening is None:
            sys.exit("no cell of the board opened a palette")
        print("| frame, 540 x 960, GL against software | RMSE whole frame | "
              "RMSE around quarter-turned nodes | their top edge's row, GL / software |")
        print("|---|---|---|---|")
        compare_frames(game, work, f"8 x 9 board (level {level + 1}) with the palette open",
                       record, to_level_list(False) + to_board + opening)
        compare_frames(game, work, "the same with colour marks", record,
                       to_level_list(True) + to_board + opening)
        # The help button on the main menu opens the tutorial's first step.
        compare_frames(game, work, "tutorial step 1", None, "wait 4\ntap 462 403\nwait 1.5\n")


def walk(node):
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def pixel_box(design_box):
    """A design box [x0, y0, x1, y1] (y up) as pixels (x, y, w, h) with a 4-pixel margin."""
    x0, y0, x1, y1 = design_box
    left = int(x0 * SCALE) - 4
    top = int((DESIGN_HEIGHT - y1) * SCALE) - 4
    return (max(0, left), max(0, top), int((x1 - x0) * SCALE) + 8, int((y1 - y0) * SCALE) + 8)


def crop_of(box):
    x, y, w, h = box
    return f"{w}x{h}+{x}+{y}"


if __name__ == "__main__":
    main()
