#!/usr/bin/env python3
"""Writes a variant of the Java host class for the fault tests: some host
methods left out (--drop NAME, --drop-all) or made to throw (--throw NAME).
The host class keeps one host method a line, "static <type> <name>(...) { ... }",
which is what this edits; the native declarations stay."""
import argparse
import pathlib
import re
import sys

HOST_METHOD = re.compile(r"^(\s*static (?!native)\w+ (\w+)\([^)]*\)) \{.*\}$")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--drop", action="append", default=[])
    parser.add_argument("--drop-all", action="store_true")
    parser.add_argument("--throw", action="append", default=[])
    args = parser.parse_args()

    source = pathlib.Path(args.source)
    wanted = set(args.drop) | set(args.throw)
    seen = set()
    lines = []
    for line in source.read_text(encoding="utf-8").splitlines():
        match = HOST_METHOD.match(line)
        if not match:
            lines.append(line)
            continue
        head, name = match.groups()
        seen.add(name)
        if args.drop_all or name in args.drop:
            continue
        if name in args.throw:
            line = f'{head} {{ throw new IllegalStateException("{name} fails on purpose"); }}'
        lines.append(line)
    if wanted - seen:
        sys.exit(f"{source}: no host method {', '.join(sorted(wanted - seen))}")
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    (out / source.name).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
