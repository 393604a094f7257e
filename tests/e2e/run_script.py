#!/usr/bin/env python3
"""Plays one end-to-end script through `pexiro --headless --script` and checks
the dumps it wrote.

--game names the program; --launcher gives a whole command line that starts
the game instead (the Java host: "java ... Launcher"), which then takes the
same flags. Each --forbid is a regular expression that no run's output may
match (the Java VM's -Xcheck:jni warnings, say).

A script is a pexiro automation script (docs/testing.md, "Scripts") with extra
lines that start with "#>" (comments to the game, instructions to this runner):

    #> run FLAG ...            starts a run: the commands up to the next run line
                               are played by one start of the game with these
                               flags. Every run of a script shares one data
                               folder, so a later run sees what an earlier one
                               saved. Without any run line the whole script is
                               one run without extra flags.
    #> exit CODE               the current run must exit with CODE (default 0)
    #> FILE PATH OP VALUE      a field of the dump FILE; OP is one of
                               == != < <= > >= contains; VALUE is JSON
    #> FILE PATH missing       the field or node is absent
    #> FILE exists | absent    the file was / was not written

Every run gets --headless, --data DATA and, unless it sets its own, --epoch
1700000000; it runs in the script's work folder, so relative dump and
screenshot names land there. Checks are made after the last run.

PATH is dot-separated, from the dump's top level:
    key       a key of an object
    3         an index into a list, or into a node's children (draw order)
    #TAG      the first node among the current node's children with that tag
    @Class    the first child of that game class ("class" in the dump)
    ~Class    the first node of that class anywhere below, depth first
    count#TAG how many of the current node's children carry that tag
Numbers compare within 0.01, also inside lists.
"""
import argparse
import json
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

DEFAULT_EPOCH = "1700000000"
TOLERANCE = 0.01


class Missing(Exception):
    pass


def children(node):
    if not isinstance(node, dict):
        raise Missing("not a node")
    return node.get("children", [])


def first_of_class(node, name, deep):
    for child in children(node):
        if child.get("class") == name:
            return child
        if deep:
            try:
                return first_of_class(child, name, True)
            except Missing:
                pass
    raise Missing(name)


def tagged(node, tag):
    return [c for c in children(node) if c.get("tag") == tag]


def step(value, part):
    """One step of a path."""
    if part.startswith("count#"):
        return len(tagged(value, int(part[len("count#"):])))
    if part.startswith("#"):
        matches = tagged(value, int(part[1:]))
        if matches:
            return matches[0]
        raise Missing(part)
    if part[0] in "@~":
        return first_of_class(value, part[1:], part[0] == "~")
    if isinstance(value, dict) and part in value:
        return value[part]
    if part.lstrip("-").isdigit():
        items = value if isinstance(value, list) else children(value)
        try:
            return items[int(part)]
        except IndexError:
            raise Missing(part) from None
    raise Missing(part)


def walk(value, path):
    for part in path.split("."):
        value = step(value, part)
    return value


def same(actual, expected):
    if isinstance(expected, bool) or isinstance(actual, bool):
        return actual is expected
    if isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        return abs(actual - expected) <= TOLERANCE
    if isinstance(expected, list) and isinstance(actual, list):
        return len(actual) == len(expected) and all(map(same, actual, expected))
    if isinstance(expected, dict) and isinstance(actual, dict):
        return actual.keys() == expected.keys() and all(
            same(actual[k], expected[k]) for k in expected)
    return actual == expected


OPS = {
    "==": same,
    "!=": lambda a, b: not same(a, b),
    "<": lambda a, b: a < b,
    "<=": lambda a, b: a <= b,
    ">": lambda a, b: a > b,
    ">=": lambda a, b: a >= b,
    "contains": lambda a, b: b in a,
}


def parse(script_path):
    """Splits the script into runs and collects the checks."""
    runs = []
    checks = []
    current = None
    for number, line in enumerate(script_path.read_text().splitlines(), 1):
        stripped = line.strip()
        if not stripped.startswith("#>"):
            if current is None and (not stripped or stripped.startswith("#")):
                continue  # the script's own heading
            if current is None:
                current = {"flags": [], "exit": 0, "lines": [], "line": number}
                runs.append(current)
            current["lines"].append(line)
            continue
        words = shlex.split(stripped[2:])
        if not words:
            continue
        if words[0] == "run":
            current = {"flags": words[1:], "exit": 0, "lines": [], "line": number}
            runs.append(current)
        elif words[0] == "exit":
            if current is None:
                current = {"flags": [], "exit": 0, "lines": [], "line": number}
                runs.append(current)
            current["exit"] = int(words[1])
        else:
            checks.append((number, stripped[2:].strip()))
    return runs, checks


def check(work, number, text):
    file_name, rest = text.split(None, 1)
    rest = rest.strip()
    target = work / file_name
    if rest in ("exists", "absent"):
        if target.exists() != (rest == "exists"):
            return f"line {number}: {file_name} should be {rest}"
        return None
    if not target.exists():
        return f"line {number}: {file_name} was not written"
    dump = json.loads(target.read_text())
    path, rest = rest.split(None, 1)
    rest = rest.strip()
    if rest == "missing":
        try:
            found = walk(dump, path)
        except Missing:
            return None
        return f"line {number}: {path} should be missing but is {json.dumps(found)}"
    op, value_text = rest.split(None, 1)
    if op not in OPS:
        return f"line {number}: unknown operator {op}"
    expected = json.loads(value_text)
    try:
        actual = walk(dump, path)
    except Missing as missing:
        return f"line {number}: {path}: no {missing}"
    try:
        if OPS[op](actual, expected):
            return None
    except TypeError:
        pass
    return f"line {number}: {path} {op} {value_text}, but it is {json.dumps(actual)}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    starts = parser.add_mutually_exclusive_group(required=True)
    starts.add_argument("--game")
    starts.add_argument("--launcher")
    parser.add_argument("--forbid", action="append", default=[])
    parser.add_argument("--work", required=True)
    parser.add_argument("script")
    args = parser.parse_args()

    script = pathlib.Path(args.script)
    work = pathlib.Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data = work / "data"

    runs, checks = parse(script)
    start = (shlex.split(args.launcher) if args.launcher
             else [str(pathlib.Path(args.game).resolve())])
    failures = []
    for index, run in enumerate(runs):
        commands = work / f"run{index}.txt"
        commands.write_text("\n".join(run["lines"]) + "\n")
        flags = list(run["flags"])
        if "--epoch" not in flags:
            flags += ["--epoch", DEFAULT_EPOCH]
        command = [*start, "--headless", "--data", str(data), *flags, "--script", str(commands)]
        result = subprocess.run(command, cwd=work, capture_output=True, text=True, timeout=240)
        output = result.stdout + result.stderr
        (work / f"run{index}.log").write_text(output)
        for pattern in args.forbid:
            found = re.search(pattern, output)
            if found:
                failures.append(f"run at line {run['line']} printed {found.group(0)!r}")
        if result.returncode != run["exit"]:
            failures.append(f"run at line {run['line']} exited with {result.returncode}, "
                            f"not {run['exit']}:\n{result.stderr}")
    for number, text in checks:
        problem = check(work, number, text)
        if problem:
            failures.append(problem)

    for failure in failures:
        print(f"{script.name}: {failure}")
    print(f"{script.name}: {len(runs)} run(s), {len(checks)} check(s), "
          f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
