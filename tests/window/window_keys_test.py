#!/usr/bin/env python3
"""Keyboard play in a real window: the desktop host's test application
(pexiro-testapp, which counts every key command it gets under
"pressed_COMMAND" in its settings) on a virtual X display with openbox;
xdotool types into the focused window through the X server's test
extension, as a keyboard would. Checked in the application's dump:

  - each key of the key table gives its command once (keypad keys, Shift+Tab,
    Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y among them), Escape is the back key and no
    command, a key with Ctrl that means nothing gives none;
  - a held arrow repeats at the X server's key repeat (at least twice in
    1.5 s) and stops when let go;
  - Ctrl+Q ends the run with code 0.

Exits with 77 (skipped) when Xvfb, openbox or xdotool is missing.

    window_keys_test.py --app pexiro-testapp --resources DIR --work DIR
"""
import argparse
import os
import pathlib
import subprocess
import sys
import time

from window_test import wait_for, xdotool
from xvfb import fresh_folder, killed_at_end, skip_without, verdict, virtual_display, window_manager

SCRIPT = "wait 3\ndump shown.json\nwait 6\ndump pressed.json\nwait 30\n"

# xdotool's key names, and the command each gives (engine/core/Input.h).
UP, DOWN, NEXT, PREVIOUS, ACTIVATE, CANCEL = 100, 101, 104, 105, 106, 107
PAGE_PREVIOUS, PAGE_NEXT, HINT, PAUSE, CLEAR = 108, 109, 110, 111, 112
UNDO, REDO, HELP, OTHER, COLOUR = 113, 114, 115, 116, 120
TYPED = [("Up", UP), ("Tab", NEXT), ("shift+Tab", PREVIOUS), ("Return", ACTIVATE),
         ("KP_Enter", ACTIVATE), ("space", ACTIVATE), ("Prior", PAGE_PREVIOUS),
         ("Next", PAGE_NEXT), ("h", HINT), ("p", PAUSE), ("1", COLOUR), ("KP_4", COLOUR + 3),
         ("0", CLEAR), ("BackSpace", CLEAR), ("Delete", CLEAR), ("ctrl+z", UNDO),
         ("ctrl+y", REDO), ("ctrl+shift+z", REDO), ("F1", HELP), ("x", OTHER),
         ("ctrl+x", None), ("Escape", None)]
HELD_SECONDS = 1.5


def expected_counts():
    counts = {}
    for _, command in TYPED:
        if command is not None:
            counts[command] = counts.get(command, 0) + 1
    return counts


def check(pressed):
    settings = pressed.get("settings", {})
    problems = []
    for command, count in sorted(expected_counts().items()):
        got = settings.get(f"pressed_{command}", 0)
        if got != count:
            problems.append(f"command {command}: {got} press(es), not {count}")
    for command in (CANCEL,):
        if f"pressed_{command}" in settings:
            problems.append(f"command {command} came, though no key gives it")
    held = settings.get(f"pressed_{DOWN}", 0)
    print(f"Down held {HELD_SECONDS} s gave {held} command(s)")
    if held < 3:
        problems.append(f"the held Down gave {held} command(s): no repeats")
    if held > 1 + 40 * HELD_SECONDS:  # far above any X key repeat rate
        problems.append(f"the held Down gave {held} command(s): it repeated after it was let go")
    if settings.get("back_keys") != 1:
        problems.append(f"Escape gave {settings.get('back_keys')} back key(s), not 1")
    return problems


def play(app, resources, work, env):
    (work / "script.txt").write_text(SCRIPT)
    command = [app, "--epoch", "1700000000", "--data", str(work / "data"), "--resources",
               resources, "--script", "script.txt"]
    process = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    with killed_at_end(process):
        if wait_for(work / "shown.json", process) is None:
            output = process.communicate(timeout=20)[0] if process.poll() is not None else b""
            return [f"the application did not start: {output.decode(errors='replace')}"]
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(process.pid),
                         env=env).split()[0]
        xdotool("windowactivate", "--sync", window, env=env)
        for name, _ in TYPED:
            xdotool("key", "--delay", "40", name, env=env)
        xdotool("keydown", "Down", env=env)
        time.sleep(HELD_SECONDS)
        xdotool("keyup", "Down", env=env)
        pressed = wait_for(work / "pressed.json", process)
        if pressed is None:
            return ["no dump after the keys"]
        problems = check(pressed)
        xdotool("key", "ctrl+q", env=env)
        try:
            output, _ = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            return problems + ["Ctrl+Q did not end the run"]
        if process.returncode != 0:
            problems.append(f"exit code {process.returncode}: {output.decode(errors='replace')}")
        return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    skip = skip_without("Xvfb", "openbox", "xdotool")
    if skip is not None:
        return skip
    work = fresh_folder(args.work)
    app, resources = (str(pathlib.Path(p).resolve()) for p in (args.app, args.resources))
    with virtual_display() as display:
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=str(work / "config"))
        env.pop("SDL_VIDEODRIVER", None)
        with window_manager(env):
            problems = play(app, resources, work, env)
    return verdict("window keys test", problems, f"work folder {work}")


if __name__ == "__main__":
    sys.exit(main())
