"""One start of the game as a script, and every progress record its saves can
leave on disk.

A run starts at the first unsolved level and plays on to the end of the
campaign: on each board it may take rewarded videos (one hint each), then
colours every cell next to a clue, either with a hint or through the palette.
Every reward, every hint spent and every solve is one save; `saves` lists the
record after each, in order.
"""
from dataclasses import dataclass, field

from campaign import HINT_BUTTON, NEXT_LEVEL_BUTTON, NEXT_STAGE_BUTTON, PLAY_BUTTON, tap
from progress_file import LEVEL_COUNT

SPLASH_SECONDS = 3.6  # logo, its hold and the fade to the main menu
BOARD_FADE_SECONDS = 0.6
PANEL_SECONDS = 2.2  # the completion panel waits off-screen, then slides in
HINT_CHANCE = 0.35
REWARD_CHOICES = (0, 0, 0, 1, 1, 2)


@dataclass
class RunPlan:
    lines: list = field(default_factory=list)
    saves: list = field(default_factory=list)
    hints_spent: int = 0
    rewards: int = 0
    solves: int = 0


def level_screen_lines(stage):
    """From the start to the settled level screen of `stage`."""
    lines = [f"wait {SPLASH_SECONDS}", tap(PLAY_BUTTON), "wait 0.5"]
    for _ in range(stage):
        lines += [tap(NEXT_STAGE_BUTTON), "wait 0.4"]
    lines.append("wait 1.0")  # the list scrolls to the next level to play
    return lines


def plan_run(boards, start, route, rng):
    """The script from the record `start`; `route` is (lines, point): the
    lines that bring the first unsolved level's button into view on the level
    screen, and where it then sits."""
    plan = RunPlan()
    first = start.first_unsolved()
    record = start
    plan.lines = list(route[0]) + [tap(route[1])]

    def saved(new_record):
        nonlocal record
        record = new_record
        plan.saves.append(record)

    for index in range(first, LEVEL_COUNT):
        board = boards[index]
        plan.lines.append(f"wait {BOARD_FADE_SECONDS}")
        for _ in range(rng.choice(REWARD_CHOICES)):
            plan.lines += ["host reward", "wait 0.05"]
            plan.rewards += 1
            saved(record.with_hints(record.hints + 1))
        cells = board.clue_cells()
        for number, (row, column, colour) in enumerate(cells):
            if record.hints > 0 and rng.random() < HINT_CHANCE:
                plan.lines += [tap(HINT_BUTTON), "wait 0.05", tap(board.cell_center(row, column))]
                plan.hints_spent += 1
                saved(record.with_hints(record.hints - 1))
            else:
                plan.lines += [tap(board.cell_center(row, column)),
                               tap(board.swatch_center(row, column, colour))]
            if number == len(cells) - 1:
                plan.solves += 1
                saved(record.with_solved(index))
        # Next level; after the last one it leads home.
        plan.lines += [f"wait {PANEL_SECONDS}", tap(NEXT_LEVEL_BUTTON), "wait 0.8"]
    plan.lines.append("quit")
    return plan
