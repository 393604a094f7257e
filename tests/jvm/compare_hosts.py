#!/usr/bin/env python3
"""Plays one end-to-end script through both hosts, the desktop program's
in-process host and the Java host behind the native interface (each with the
script's own checks, through tests/e2e/run_script.py), then requires that
every dump has the same "host" object (banner, stand-in, achievements, opened
URLs, and the host method calls with their names, signatures, arguments and
order) and the same settings, and that the progress file is byte-identical."""
import argparse
import json
import pathlib
import subprocess
import sys


def call_count(host):
    """Host method calls a dump's log stands for."""
    counted = sum(call[-1]["times"] if isinstance(call[-1], dict) else 1
                  for call in host["calls"])
    return counted + host.get("callsDropped", 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--forbid", action="append", default=[])
    parser.add_argument("--work", required=True)
    parser.add_argument("script")
    args = parser.parse_args()

    work = pathlib.Path(args.work)
    hosts = {"desktop": ["--game", args.game], "jvm": ["--launcher", args.launcher]}
    for name, start in hosts.items():
        forbid = [flag for pattern in args.forbid for flag in ("--forbid", pattern)]
        result = subprocess.run([sys.executable, args.runner, *start, *forbid,
                                 "--work", str(work / name), args.script])
        if result.returncode != 0:
            print(f"the {name} host's run failed")
            return 1

    failures = []
    dumps = sorted(p.name for p in (work / "desktop").glob("*.json"))
    calls = 0
    for name in dumps:
        desktop = json.loads((work / "desktop" / name).read_text(encoding="utf-8"))
        jvm_file = work / "jvm" / name
        if not jvm_file.exists():
            failures.append(f"{name}: the Java host's run wrote no such dump")
            continue
        jvm = json.loads(jvm_file.read_text(encoding="utf-8"))
        for part in ("host", "settings"):
            if desktop[part] != jvm[part]:
                failures.append(f"{name}: \"{part}\" differs:\n  desktop {json.dumps(desktop[part])}"
                                f"\n  jvm     {json.dumps(jvm[part])}")
        calls = max(calls, call_count(desktop["host"]))
    progress = [(work / host / "data" / "pexiro.dat").read_bytes() for host in hosts]
    if progress[0] != progress[1]:
        failures.append("the progress files differ")

    for failure in failures:
        print(failure)
    print(f"{len(dumps)} dumps compared; the longest host call log held {calls} calls; "
          f"progress file of {len(progress[0])} bytes "
          f"{'identical' if progress[0] == progress[1] else 'different'}")
    return 1 if failures or not dumps else 0


if __name__ == "__main__":
    sys.exit(main())
