"""Runs a command and passes when it exits 0, its output (stdout and stderr)
matches every --expect pattern and none of the --forbid patterns."""
import argparse
import re
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--forbid", action="append", default=[])
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         errors="replace", check=False)
    sys.stdout.write(run.stdout)
    failed = run.returncode != 0
    if failed:
        print(f"expect_output: exit code {run.returncode}")
    for pattern in args.expect:
        if not re.search(pattern, run.stdout):
            print(f"expect_output: missing {pattern!r}")
            failed = True
    for pattern in args.forbid:
        if re.search(pattern, run.stdout):
            print(f"expect_output: forbidden {pattern!r} found")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
