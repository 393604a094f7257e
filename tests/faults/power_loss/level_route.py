"""The way from the start of the game to a level's button on the level
screen.

The level list opens scrolled so that a row near the next level to play is in
view, which need not be the level's own row. The route therefore drags the
list to its top and then up by the distance that brings the level's row to
the middle of the list (the list follows the finger one to one and stops at
its ends). A run on a copy of the data folder dumps the result, and the
button's place is read from the dump.
"""
import json
import shutil

from campaign import WINDOW
from run_plan import level_screen_lines

ROW_HEIGHT = 140
ROW_COUNT = 10
LEVELS_PER_ROW = 5
DRAG_X = 159  # between the first and second button of a row, so no button takes the press
LONGEST_DRAG = 400


def nodes(node):
    yield node
    for child in node.get("children", []):
        yield from nodes(child)


def level_list(dump):
    """The table view of the level screen's stage page (tag 2)."""
    for page in nodes(dump["scene"]):
        if page.get("tag") == 2 and page.get("type") == "Menu":
            return next((n for n in nodes(page) if n.get("type") == "TableView"), None)
    return None


def shown_button(table, level):
    """The centre of the level's button when all of it shows inside the list
    and it takes taps, else None."""
    x0, y0, x1, y1 = table["box"]
    for node in nodes(table):
        if node.get("type") == "MenuItem" and node.get("tag") == level and node.get("enabled"):
            bx0, by0, bx1, by1 = node["box"]
            if x0 <= bx0 and bx1 <= x1 and y0 <= by0 and by1 <= y1:
                return tuple(node["center"])
    return None


def drag_lines(distance):
    """Drags that move the list's content up by `distance` (down when negative)."""
    lines = []
    while abs(distance) > 0.5:
        step = max(-LONGEST_DRAG, min(LONGEST_DRAG, distance))
        start = 450 if step > 0 else WINDOW[1] - 250
        lines += [f"drag {DRAG_X} {start} {DRAG_X} {start + step:.2f} 0.2", "wait 0.3"]
        distance -= step
    return lines


def route_lines(stage, level):
    list_height = WINDOW[1] - 500
    longest_scroll = ROW_COUNT * ROW_HEIGHT - list_height
    row_middle = (level // LEVELS_PER_ROW + 0.5) * ROW_HEIGHT
    scroll = min(max(row_middle - list_height / 2, 0), longest_scroll)
    return level_screen_lines(stage) + drag_lines(-longest_scroll) + drag_lines(scroll)


def find_route(run_game, work, data, stage, level):
    """(lines, centre) for `level` of `stage`; `run_game(data, script)` plays
    a script on a data folder."""
    probe_data = work / "probe-data"
    dump = work / "probe.json"
    shutil.rmtree(probe_data, ignore_errors=True)
    if data.exists():
        shutil.copytree(data, probe_data)
    else:
        probe_data.mkdir()
    lines = route_lines(stage, level)
    script = work / "probe.txt"
    script.write_text("\n".join(lines + [f"dump {dump}", "quit"]) + "\n")
    run_game(probe_data, script)
    table = level_list(json.loads(dump.read_text()))
    centre = shown_button(table, level) if table else None
    if centre is None:
        raise RuntimeError(f"level {level + 1} of stage {stage + 1} is not in view: {dump}")
    return lines, centre
