#!/usr/bin/env python3
"""Degraded starts: the game with missing or damaged resources, a read-only
writable folder, no audio device or a broken audio library. Each case builds
its resource root (and its data folder) in its work folder from the real
resource root, plays one script and checks the dumps: the game starts,
reaches the main menu, opens level 1 of the first stage, ends the script with
exit code 0, and shows what the case expects (texts, hint counts, an
untouched progress file).

    degraded.py --list
    degraded.py --case NAME --game PEXIRO --res RES_DIR --archive-edit TOOL --work DIR

Exit codes: 0 passed, 1 failed, 77 skipped (the case cannot be set up here).
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
from dataclasses import dataclass, field

from dumps import Dumps, label_texts

TESTS = pathlib.Path(__file__).resolve().parents[2]
sys.path[:0] = [str(TESTS / "window"), str(TESTS / "faults" / "power_loss")]
from progress_file import FILE_NAME, FRESH  # noqa: E402
from xvfb import SKIP_CODE, missing_programs, verdict, virtual_display  # noqa: E402

WRONG_PASSWORD = "Wr0ng!pw"
NO_AUDIO_DEVICE = "pexiro-no-such-device"
MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0"
START = [
    "wait 4",
    "dump menu.json",
    "tap 320 568",  # play
    "wait 1",
    "dump levels.json",
    "tap 106 866",  # level 1, first in the list's top row
    "wait 1",
    "dump board.json",
]
# Level 1 of stage 1 is the 2 x 3 board "#0 / .. / #2": cell 1 at (380, 688)
# takes colour 0, cell 5 at (380, 448) colour 2; swatch k of a palette sits at
# (x - 90 + 60 k, y + 90) over its cell (x, y).
SOLVE = [
    "tap 380 688", "tap 290 778", "tap 380 448", "tap 410 538",
    "wait 2.5",
    "dump solved.json",
    "tap 320 568",  # next level on the completion panel
    "wait 1",
    "dump level2.json",
]
SPEND_HINT_ON_CELL_1 = ["tap 580 1076", "wait 0.2", "tap 380 688", "wait 0.2", "dump hinted.json"]
SOLVE_CELL_5 = SOLVE[2:]


# ---- resource roots and data folders ---------------------------------------------


def copy_of_res(res, root, tools):
    shutil.copytree(res, root)


def empty_root(res, root, tools):
    root.mkdir()


def without_entries(*entries):
    def make(res, root, tools):
        copy_of_res(res, root, tools)
        subprocess.run([tools.archive_edit, "drop", str(root / "Resources.zip"), *entries],
                       check=True)
    return make


def without_file(relative):
    def make(res, root, tools):
        copy_of_res(res, root, tools)
        (root / relative).unlink()
    return make


def wrong_password(res, root, tools):
    copy_of_res(res, root, tools)
    archive = root / "Resources.zip"
    subprocess.run([tools.archive_edit, "rekey", str(res / "Resources.zip"), str(archive),
                    WRONG_PASSWORD], check=True)


def truncated_archive(res, root, tools):
    copy_of_res(res, root, tools)
    archive = root / "Resources.zip"
    os.truncate(archive, archive.stat().st_size // 2)


def corrupted_archive(res, root, tools):
    """Every 97th byte of the entries flipped; the directory at the end stays."""
    copy_of_res(res, root, tools)
    archive = root / "Resources.zip"
    data = bytearray(archive.read_bytes())
    for i in range(200, len(data) * 85 // 100, 97):
        data[i] ^= 0x5A
    archive.write_bytes(bytes(data))


def progress_with_hints(hints):
    """A progress file as the game writes it: no level solved, `hints` hints."""
    def seed(data):
        (data / FILE_NAME).write_bytes(FRESH.with_hints(hints).encode())
    return seed


# ---- checks ------------------------------------------------------------------------


def reaches_menu_and_board(d):
    """Every case: the main menu with its play button, the level screen, and
    level 1's board with its two colour cells and the play bar."""
    problems = d.expect("menu.json", "StartLayer.0.8", "the main menu's play button")
    if (d.node("menu.json", "StartLayer.0") or {}).get("enabled") is not True:
        problems.append("menu.json: the main menu does not take taps")
    problems += d.expect("levels.json", "StartLayer.1", "the level screen")
    problems += d.expect("levels.json", "StartLayer.2", "the stage page")
    problems += d.expect("board.json", "StartLayer.9999", "the board view")
    problems += d.expect("board.json", "StartLayer.9999.0.1", "colour cell 1")
    problems += d.expect("board.json", "StartLayer.9999.0.5", "colour cell 5")
    problems += d.expect("board.json", "StartLayer.5", "the play bar")
    return problems


def solves_level_one(d):
    """Level 1 solved, and the completion panel's next button opened level 2,
    the board "#1 / .# / #3" with a clue at cell 3, where level 1 has a hole."""
    problems = d.expect("solved.json", "StartLayer.6", "the completion panel")
    problems += d.expect("level2.json", "StartLayer.9999.0.3", "the clue at cell 3 of level 2")
    if d.node("level2.json", "StartLayer.6"):
        problems.append("level2.json: the completion panel is still there")
    return problems


def shows_text(file, text):
    def check(d):
        texts = label_texts(d.load(file)["scene"])
        return [] if text in texts else [f"{file}: no label {text!r} among {sorted(texts)}"]
    return check


def labels_have_size(file):
    def check(d):
        empty = [n.get("text") for n in d.labels(file) if n["text"] and min(n["size"]) <= 0]
        return [f"{file}: labels without size: {empty}"] if empty else []
    return check


def label_at(file, path, text):
    """The label at `path`, or the labels below it, show `text`."""
    def check(d):
        node = d.node(file, path)
        texts = label_texts(node) if node else set()
        return [] if text in texts else [f"{file}: {path} shows {sorted(texts)}, not {text!r}"]
    return check


def completed_label(text):
    return label_at("menu.json", "StartLayer.0.17.18", text)


def hint_count(file, count):
    return label_at(file, "StartLayer.5.16", str(count))


def log_mentions(text):
    def check(d):
        return [] if text in d.log else [f"the game's output does not mention {text!r}"]
    return check


def data_untouched(d):
    before, after = d.data_before, d.data_after
    return [] if before == after else [f"the read-only folder changed: {before} -> {after}"]


@dataclass
class Case:
    name: str
    make_root: object = copy_of_res
    script: list = field(default_factory=lambda: list(START))
    checks: list = field(default_factory=list)
    seed_data: object = None
    read_only_data: bool = False
    window: bool = False  # in a window on Xvfb, with no audio device to open
    broken_mixer: bool = False  # the SDL2_mixer the dynamic loader finds first is no library


# No string table: the "TotalCompleted" format is missing, so its key shows as it is.
ARCHIVE_UNREADABLE = [completed_label("TotalCompleted")]
CASES = [
    Case("no_data", make_root=empty_root, checks=ARCHIVE_UNREADABLE),
    Case("missing_sprite_sheet", make_root=without_entries("Data/EN/ui.plist", "Data/EN/ui.png"),
         checks=[completed_label("0% completed")]),
    Case("missing_font", make_root=without_file("font/Dosis-Bold.ttf"), script=START + SOLVE,
         checks=[solves_level_one, shows_text("board.json", "Easy - 1"),
                 labels_have_size("solved.json")]),
    Case("missing_string_tables",
         make_root=without_entries("Data/StringEN.txt", "Data/StringSC.txt", "Data/StringTC.txt"),
         script=START + SOLVE,
         checks=[solves_level_one, shows_text("levels.json", "Level1 - TotalCompleted"),
                 shows_text("solved.json", "CompleteMsg"),
                 shows_text("solved.json", "allLevel : TotalCompleted")]),
    Case("wrong_archive_password", make_root=wrong_password,
         checks=ARCHIVE_UNREADABLE + [log_mentions("Wrong password")]),
    Case("truncated_archive", make_root=truncated_archive,
         checks=ARCHIVE_UNREADABLE + [log_mentions("cannot be used")]),
    Case("corrupted_archive", make_root=corrupted_archive,
         checks=ARCHIVE_UNREADABLE + [log_mentions("cannot be used")]),
    Case("read_only_data_fresh", script=START + SOLVE, checks=[solves_level_one, data_untouched],
         read_only_data=True),
    Case("read_only_data_saved", script=START + SPEND_HINT_ON_CELL_1 + SOLVE_CELL_5,
         checks=[hint_count("board.json", 3), hint_count("hinted.json", 2), solves_level_one,
                 data_untouched],
         seed_data=progress_with_hints(3), read_only_data=True),
    # ALSA's complaint about the missing device shows that sound had nowhere to go.
    Case("no_audio_device", script=START + SOLVE,
         checks=[solves_level_one, log_mentions(NO_AUDIO_DEVICE)], window=True),
    # SDL2_mixer is loaded when sound starts: a broken one leaves the game silent.
    Case("broken_mixer_library", script=START + SOLVE,
         checks=[solves_level_one, log_mentions("no mixer library")], broken_mixer=True),
]


# ---- running a case ----------------------------------------------------------------


class Skip(Exception):
    pass


# In a private mount namespace the data folder is bound over itself read-only;
# root ignores file modes, so this is how root gets a folder it cannot write.
READ_ONLY_MOUNT = (
    'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" || exit 77; '
    'if touch "$1/.write-check" 2>/dev/null; then exit 77; fi; '
    'shift; exec "$@"')


def folder_state(folder):
    return {p.name: p.read_bytes() for p in sorted(folder.iterdir())}


def read_only_command(data, command):
    if os.geteuid() != 0:
        # As a read-only mount has them: a file that may be written in a
        # folder that takes no new files is rewritten in place.
        for path in data.iterdir():
            path.chmod(0o444)
        data.chmod(0o555)
        if os.access(data, os.W_OK):
            raise Skip(f"cannot make {data} read-only")
        return command
    if missing_programs("unshare", "mount"):
        raise Skip("running as root without unshare and mount: no read-only folder")
    return ["unshare", "-m", "--propagation", "private", "sh", "-c", READ_ONLY_MOUNT, "sh",
            str(data), *command]


def play(case, args, work, data, root):
    # A window's run is verbose, so that the audio back end's complaints are printed.
    flags = (["--size", "540x960", "--verbose"] if case.window
             else ["--headless", "--size", "90x160"])
    if case.broken_mixer:
        flags.append("--verbose")  # the audio engine's warning comes while the probing is muted
    command = [args.game, *flags, "--epoch", "1700000000", "--data", str(data),
               "--resources", str(root), "--script", "script.txt"]
    if case.read_only_data:
        command = read_only_command(data, command)
    env = dict(os.environ, XDG_CONFIG_HOME=str(work / "config"))
    if case.broken_mixer:
        (work / "lib").mkdir()
        (work / "lib" / MIXER_LIBRARY).write_bytes(b"not a library\n")
        env["LD_LIBRARY_PATH"] = ":".join(filter(None, [str(work / "lib"),
                                                        env.get("LD_LIBRARY_PATH")]))
    if not case.window:
        return subprocess.run(command, cwd=work, env=env, capture_output=True, text=True,
                              timeout=120)
    if missing_programs("Xvfb"):
        raise Skip("Xvfb is not installed (scripts/install-deps.sh installs it)")
    # Only ALSA, and a device of that name does not exist: the audio engine
    # finds no device whatever this machine has.
    env.update(SDL_AUDIODRIVER="alsa", AUDIODEV=NO_AUDIO_DEVICE)
    env.pop("SDL_VIDEODRIVER", None)
    with virtual_display() as display:
        env["DISPLAY"] = display
        return subprocess.run(command, cwd=work, env=env, capture_output=True, text=True,
                              timeout=120)


def run_case(case, args):
    work = pathlib.Path(args.work).resolve()
    if work.exists():
        for path in work.rglob("*"):  # a read-only folder of a chmod run
            if path.is_dir():
                path.chmod(0o755)
        shutil.rmtree(work)
    work.mkdir(parents=True)
    root, data = work / "res", work / "data"
    case.make_root(pathlib.Path(args.res), root, args)
    data.mkdir()
    if case.seed_data:
        case.seed_data(data)
    (work / "script.txt").write_text("\n".join(case.script + ["quit"]) + "\n")

    before = folder_state(data)
    result = play(case, args, work, data, root)
    data.chmod(0o755)
    (work / "game.log").write_text(result.stdout + result.stderr)
    if result.returncode == SKIP_CODE and case.read_only_data:
        raise Skip("cannot bind the data folder read-only here")
    problems = []
    if result.returncode != 0:
        problems.append(f"the game exited with {result.returncode}: {result.stderr[-2000:]}")
    dumps = Dumps(work, before, folder_state(data), result.stdout + result.stderr)
    for check in [reaches_menu_and_board] + case.checks:
        problems += check(dumps)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--list", action="store_true", help="print the case names")
    parser.add_argument("--case")
    parser.add_argument("--game")
    parser.add_argument("--res", help="the real resource root")
    parser.add_argument("--archive-edit", help="the faults-archive-edit tool")
    parser.add_argument("--work")
    args = parser.parse_args()
    if args.list:
        print(";".join(case.name for case in CASES))
        return 0
    case = next((c for c in CASES if c.name == args.case), None)
    if case is None or not all((args.game, args.res, args.archive_edit, args.work)):
        parser.error("--case NAME --game --res --archive-edit --work are needed")
    try:
        problems = run_case(case, args)
    except Skip as skip:
        print(f"SKIP {case.name}: {skip}")
        return SKIP_CODE
    return verdict(case.name, problems, f"log and dumps in {args.work}")


if __name__ == "__main__":
    sys.exit(main())
