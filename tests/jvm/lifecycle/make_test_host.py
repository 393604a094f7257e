#!/usr/bin/env python3
"""Writes the lifecycle tests' variant of the Java host: the host class with
every host method first telling org.pexiro_test.lifecycle.HostLog about the
call (--throw NAME: then throwing instead of answering), and the stand-in
class whose stateJson (what a script's "dump" reads) first passes
org.pexiro_test.lifecycle.DumpHooks, so a test can hold the game's thread at
a dump of its script. Everything else stays as the Java host has it.

The host class keeps one host method a line, "static <type> <name>(...) { ... }"
(as tests/jvm/make_host_variant.py expects too)."""
import argparse
import pathlib
import re
import sys

HOST_METHOD = re.compile(r"^(\s*)(static (?!native)(\w+) (\w+)\(([^)]*)\)) \{ (.*) \}$")
STATE_JSON = "    public static synchronized String stateJson() {"
LOG = "org.pexiro_test.lifecycle.HostLog"
HOOKS = "org.pexiro_test.lifecycle.DumpHooks"


def host_variant(text, throws):
    seen = set()
    lines = []
    for line in text.splitlines():
        match = HOST_METHOD.match(line)
        if not match:
            lines.append(line)
            continue
        indent, head, _type, name, params, body = match.groups()
        seen.add(name)
        names = [p.split()[-1] for p in params.split(",") if p.strip()]
        record = f'{LOG}.call("{name}"' + "".join(f", {n}" for n in names) + ");"
        if name in throws:
            body = f'throw new IllegalStateException("{name} fails on purpose");'
        lines.append(f"{indent}{head} {{ {record} {body} }}")
    missing = set(throws) - seen
    if missing:
        sys.exit(f"no host method {', '.join(sorted(missing))}")
    if not seen:
        sys.exit("the host class has no host methods one a line")
    return "\n".join(lines) + "\n"


def stand_in_variant(text):
    if text.count(STATE_JSON) != 1:
        sys.exit("the stand-in has no single stateJson to hook")
    # The hook outside the stand-in's lock: a held game thread keeps no lock
    # that the test's threads need.
    hooked = ("    public static String stateJson() {\n"
              f"        {HOOKS}.atDump();\n"
              "        return lockedStateJson();\n"
              "    }\n\n"
              "    private static synchronized String lockedStateJson() {")
    return text.replace(STATE_JSON, hooked)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--host", required=True, help="the host class's generated source")
    parser.add_argument("--stand-in", required=True, help="StandIn.java of the Java host")
    parser.add_argument("--out", required=True)
    parser.add_argument("--throw", action="append", default=[])
    args = parser.parse_args()
    host = pathlib.Path(args.host)
    stand_in = pathlib.Path(args.stand_in)
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    (out / host.name).write_text(host_variant(host.read_text(encoding="utf-8"), args.throw),
                                 encoding="utf-8")
    (out / stand_in.name).write_text(stand_in_variant(stand_in.read_text(encoding="utf-8")),
                                     encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
