"""The command line that the checks over a source tree share.

    CHECK ROOT [--expect FILE]

A check prints one line per fault it finds under ROOT and a summary, and
exits with 1 when it found one. With --expect it exits with 0 only when the
lines are exactly those of FILE: how a check is tested on a planted tree.
"""

import pathlib
import sys


def run(argv, usage, faults, found_summary, clean_summary, unexpected_label):
    """faults(root) yields the fault lines; the summaries take the count."""
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--expect"):
        print("usage: " + usage, file=sys.stderr)
        return 2
    found = list(faults(pathlib.Path(argv[1])))
    for line in found:
        print(line)
    print(found_summary.format(len(found)) if found else clean_summary)
    if len(argv) == 2:
        return 1 if found else 0
    expected = pathlib.Path(argv[3]).read_text(encoding="utf-8").splitlines()
    missed = [line for line in expected if line not in found]
    extra = [line for line in found if line not in expected]
    for line in missed:
        print("not reported: " + line)
    for line in extra:
        print(unexpected_label + ": " + line)
    return 1 if missed or extra else 0
