"""The campaign's boards and the script lines that solve them.

Boards come from `pexiro-levels print`; cells are placed as the board view
lays them out: a pitch of 120 units, shrunk to fit the window with margins of
100 across and 400 down, centred on the window. A cell's palette opens over
it with swatch k at (-90 + 60 k, 90) from the cell, scaled with the board.
"""
import subprocess
from dataclasses import dataclass

STAGES = 4
LEVELS_PER_STAGE = 50
WINDOW = (640, 1136)  # design units of a 640 x 1136 window (T = 0)
PITCH = 120

PLAY_BUTTON = (WINDOW[0] / 2, WINDOW[1] / 2)
NEXT_STAGE_BUTTON = (WINDOW[0] / 2 + 80, 190)
HINT_BUTTON = (WINDOW[0] - 60, WINDOW[1] - 60)
NEXT_LEVEL_BUTTON = (WINDOW[0] / 2, WINDOW[1] / 2)


@dataclass(frozen=True)
class Board:
    stage: int
    level: int
    width: int
    height: int
    marks: tuple  # one string of `width` marks per row, row 0 first

    def mark(self, row, column):
        return self.marks[row][column]

    def scale(self):
        win_w, win_h = WINDOW
        sx = (win_w - 100) / (PITCH * self.width) if PITCH * self.width > win_w - 100 else 1.0
        sy = (win_h - 400) / (PITCH * self.height) if PITCH * self.height > win_h - 400 else 1.0
        return min(sx, sy)

    def cell_center(self, row, column):
        s = self.scale()
        x = PITCH * column - 60 * (self.width - 1)
        y = 60 * (self.height - 1) - PITCH * row
        return (WINDOW[0] / 2 + s * x, WINDOW[1] / 2 + s * y)

    def swatch_center(self, row, column, colour):
        s = self.scale()
        cx, cy = self.cell_center(row, column)
        return (cx + s * (-90 + 60 * colour), cy + s * 90)

    def clue_cells(self):
        """Colour cells next to a clue, with their solution colour. Only these
        decide whether the board is solved."""
        cells = []
        for row in range(self.height):
            for column in range(self.width):
                colour = self.mark(row, column)
                if colour in "0123" and self._touches_clue(row, column):
                    cells.append((row, column, int(colour)))
        return cells

    def _touches_clue(self, row, column):
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                r, c = row + dr, column + dc
                if (dr or dc) and 0 <= r < self.height and 0 <= c < self.width:
                    if self.mark(r, c) == "#":
                        return True
        return False


def load_campaign(levels_tool):
    """The 200 campaign boards in play order, from the level tool."""
    text = subprocess.run([levels_tool, "print"], check=True, capture_output=True,
                          text=True).stdout.splitlines()
    boards = []
    line = 0
    while line < len(text):
        words = text[line].split()
        line += 1
        if not words or words[0] != "board":
            continue
        width, height = int(words[4]), int(words[5])
        marks = tuple(text[line:line + height])
        line += height
        if words[1] == "t":
            continue  # tutorial boards
        boards.append(Board(int(words[1]), int(words[2]), width, height, marks))
    boards.sort(key=lambda b: (b.stage, b.level))
    expected = [(s, l) for s in range(STAGES) for l in range(LEVELS_PER_STAGE)]
    if [(b.stage, b.level) for b in boards] != expected:
        raise ValueError("the level tool did not list the 200 campaign boards")
    return boards


def tap(point):
    return f"tap {point[0]:.2f} {point[1]:.2f}"
