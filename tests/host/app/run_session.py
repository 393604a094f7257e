#!/usr/bin/env python3
"""Runs pexiro-testapp headless on a session script and checks its output.

A session is two files side by side:
  NAME.script  the automation script; its dumps and screenshots are written
               relative to the session's work folder
  NAME.expect  what must hold afterwards, one check a line (lines starting
               with '#' are comments):
      args: FLAG ...           extra command-line flags for the run
      windowed                 run without --headless (in a window of SDL's
                               offscreen video driver, on the real clock)
      exit: CODE               the expected exit code (default 0)
      stderr: TEXT             TEXT must appear on stderr
      stdout: TEXT             TEXT must appear on stdout
      twice                    run again in a second folder; every file the
                               two runs wrote must be byte-identical
      FILE PATH OP VALUE       a field of the dump FILE; OP is one of
                               == != < <= > >= contains; VALUE is JSON
      FILE PATH missing        the field is absent
      FILE exists              the file was written (a screenshot, say)
      FILE absent              the file was not written
PATH is dot-separated: a key, an array index, or #TAG for the first node
among the current node's "children" with that tag.
"""
import argparse
import json
import operator
import os
import pathlib
import shlex
import shutil
import subprocess
import sys

EPOCH = "1700000000"
OPS = {"==": operator.eq, "!=": operator.ne, "<": operator.lt, "<=": operator.le,
       ">": operator.gt, ">=": operator.ge, "contains": lambda a, b: b in a}


class Missing(Exception):
    pass


def walk(value, path):
    for part in path.split("."):
        if part.startswith("#"):
            tag = int(part[1:])
            matches = [c for c in value.get("children", []) if c.get("tag") == tag]
            if not matches:
                raise Missing(part)
            value = matches[0]
        elif isinstance(value, list):
            index = int(part)
            if not -len(value) <= index < len(value):
                raise Missing(part)
            value = value[index]
        elif isinstance(value, dict) and part in value:
            value = value[part]
        else:
            raise Missing(part)
    return value


def run_app(args, session, work, extra, windowed):
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)
    command = [args.app, "--epoch", EPOCH, "--data", "data", "--resources", args.resources,
               "--script", str(session.with_suffix(".script"))] + extra
    env = dict(os.environ)
    if windowed:
        env["SDL_VIDEODRIVER"] = "offscreen"
    else:
        command.insert(1, "--headless")
    return subprocess.run(command, cwd=work, env=env, capture_output=True, text=True,
                          timeout=100)


def written_files(work):
    return sorted(p.relative_to(work) for p in work.rglob("*")
                  if p.is_file() and p.suffix in (".json", ".png"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("session", type=pathlib.Path)
    args = parser.parse_args()

    lines = [line.strip() for line in args.session.with_suffix(".expect").read_text().splitlines()]
    lines = [line for line in lines if line and not line.startswith("#")]
    extra, exit_code, twice, windowed = [], 0, False, False
    checks = []
    for line in lines:
        if line.startswith("args:"):
            extra += shlex.split(line[5:])
        elif line.startswith("exit:"):
            exit_code = int(line[5:])
        elif line == "twice":
            twice = True
        elif line == "windowed":
            windowed = True
        else:
            checks.append(line)

    result = run_app(args, args.session, args.work, extra, windowed)
    failures = []
    if result.returncode != exit_code:
        failures.append(f"exit code {result.returncode}, expected {exit_code}")

    dumps = {}
    for check in checks:
        if check.startswith(("stderr:", "stdout:")):
            stream, text = check.split(":", 1)
            output = result.stderr if stream == "stderr" else result.stdout
            if text.strip() not in output:
                failures.append(f"{stream} lacks {text.strip()!r}")
            continue
        words = check.split(None, 3)
        name = words[0]
        file = args.work / name
        if len(words) == 2 and words[1] == "exists":
            if not file.is_file() or file.stat().st_size == 0:
                failures.append(f"{name} was not written")
            continue
        if len(words) == 2 and words[1] == "absent":
            if file.exists():
                failures.append(f"{name} was written")
            continue
        if name not in dumps:
            try:
                dumps[name] = json.loads(file.read_text())
            except (OSError, ValueError) as error:
                failures.append(f"{name}: {error}")
                dumps[name] = None
        if dumps[name] is None:
            continue
        path = words[1]
        try:
            actual = walk(dumps[name], path)
        except Missing as missing:
            if words[2] != "missing":
                failures.append(f"{name} {path}: no {missing}")
            continue
        if words[2] == "missing":
            failures.append(f"{name} {path}: present ({actual!r})")
            continue
        expected = json.loads(words[3])
        try:
            ok = OPS[words[2]](actual, expected)
        except TypeError:
            ok = False
        if not ok:
            failures.append(f"{name} {path}: {actual!r} {words[2]} {expected!r} fails")

    if twice:
        second = args.work.with_name(args.work.name + "-again")
        again = run_app(args, args.session, second, extra, windowed)
        if again.returncode != result.returncode:
            failures.append(f"second run exit code {again.returncode}")
        first_files, second_files = written_files(args.work), written_files(second)
        if first_files != second_files:
            failures.append(f"the runs wrote different files: {first_files} / {second_files}")
        for rel in first_files:
            if rel in second_files and (args.work / rel).read_bytes() != (second / rel).read_bytes():
                failures.append(f"{rel} differs between the two runs")
        if not first_files:
            failures.append("nothing written to compare")

    if failures:
        print("stdout:\n" + result.stdout, file=sys.stderr)
        print("stderr:\n" + result.stderr, file=sys.stderr)
        for failure in failures:
            print("FAIL: " + failure, file=sys.stderr)
        return 1
    print(f"{args.session.name}: {len(checks)} checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
