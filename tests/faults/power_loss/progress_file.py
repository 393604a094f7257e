"""The 228-byte progress file "pexiro.dat": 12 reserved bytes, the hint count
(signed 32-bit little-endian), 8 reserved bytes, 4 reserved flag bytes, then
one solved byte per campaign level, stage-major."""
import struct
from dataclasses import dataclass

FILE_NAME = "pexiro.dat"
SIZE = 228
LEVEL_COUNT = 200
# What a fresh record holds in its reserved fields; nothing in play changes them.
FRESH_HEAD = bytes(12)
FRESH_MID = bytes(8)
FRESH_FLAGS = bytes([1, 1, 1, 1])


@dataclass(frozen=True)
class Progress:
    hints: int
    solved: bytes  # 200 bytes, 1 solved, 0 not

    def solved_count(self):
        return sum(self.solved)

    def first_unsolved(self):
        """Index of the first unsolved level in play order, LEVEL_COUNT when none."""
        return next((i for i, s in enumerate(self.solved) if not s), LEVEL_COUNT)

    def with_hints(self, hints):
        return Progress(hints, self.solved)

    def with_solved(self, index):
        solved = bytearray(self.solved)
        solved[index] = 1
        return Progress(self.hints, bytes(solved))

    def encode(self):
        return FRESH_HEAD + struct.pack("<i", self.hints) + FRESH_MID + FRESH_FLAGS + self.solved


FRESH = Progress(0, bytes(LEVEL_COUNT))


def decode(data):
    """The record in `data`, or an error text when it is not a whole file the
    game could have written from a fresh start."""
    if len(data) != SIZE:
        return None, f"{len(data)} bytes, not {SIZE}"
    head, hints, mid, flags, solved = data[:12], data[12:16], data[16:24], data[24:28], data[28:]
    if head != FRESH_HEAD or mid != FRESH_MID or flags != FRESH_FLAGS:
        return None, f"reserved bytes changed: {data[:28].hex()}"
    count = struct.unpack("<i", hints)[0]
    if count < 0:
        return None, f"negative hint count {count}"
    if any(byte not in (0, 1) for byte in solved):
        return None, "a solved byte other than 0 or 1"
    return Progress(count, bytes(solved)), None
