#!/usr/bin/env python3
"""Compares the state dumps of two builds of the game, played from the same
scripts: every dump written under OLD must be written under NEW with the same
relative path, and be the same JSON, node for node and field for field, except
for nodes named with --ignore (left out of the NEW dumps before comparing).

An --ignore is a node path from the scene, each step "@Class" (first child of
that game class) or "#TAG" (first child with that tag): "@StartLayer.#0.#16"
is the main menu's child 16. A dump that lacks the path is compared whole.
Exit code 0 when everything matches, 1 otherwise; each difference is printed
with its dump and JSON path.
"""
import argparse
import json
import pathlib
import sys


def remove_node(scene, path):
    node = scene
    steps = path.split(".")
    for depth, step in enumerate(steps):
        children = node.get("children", [])
        if step.startswith("@"):
            index = next((i for i, c in enumerate(children) if c.get("class") == step[1:]), None)
        else:
            index = next((i for i, c in enumerate(children) if c.get("tag") == int(step[1:])),
                         None)
        if index is None:
            return
        if depth == len(steps) - 1:
            del children[index]
            return
        node = children[index]


def differences(old, new, where, found):
    if len(found) >= 20:
        return
    if isinstance(old, dict) and isinstance(new, dict):
        for key in sorted(set(old) | set(new)):
            if key not in new or key not in old:
                found.append(f"{where}.{key}: only in {'old' if key in old else 'new'}")
            else:
                differences(old[key], new[key], f"{where}.{key}", found)
    elif isinstance(old, list) and isinstance(new, list):
        if len(old) != len(new):
            found.append(f"{where}: {len(old)} entries, now {len(new)}")
        for index, (a, b) in enumerate(zip(old, new)):
            differences(a, b, f"{where}.{index}", found)
    elif old != new or type(old) is not type(new):
        found.append(f"{where}: {json.dumps(old)} is now {json.dumps(new)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--ignore", action="append", default=[])
    args = parser.parse_args()
    old_root = pathlib.Path(args.old)
    new_root = pathlib.Path(args.new)
    dumps = sorted(p.relative_to(old_root) for p in old_root.rglob("*.json"))
    if not dumps:
        print(f"no dumps under {old_root}")
        return 1
    failed = 0
    for relative in dumps:
        if not (new_root / relative).exists():
            print(f"{relative}: not written by the new build")
            failed += 1
            continue
        old = json.loads((old_root / relative).read_text())
        new = json.loads((new_root / relative).read_text())
        for path in args.ignore:
            remove_node(new["scene"], path)
        found = []
        differences(old, new, "", found)
        if found:
            failed += 1
            print(f"{relative}: differs")
            for line in found:
                print(f"  {line}")
    print(f"{len(dumps)} dump(s) compared, {failed} differ")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
