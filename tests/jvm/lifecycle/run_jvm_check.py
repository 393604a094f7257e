#!/usr/bin/env python3
"""Runs one lifecycle test's Java VM in a fresh work folder and judges what it left.

    run_jvm_check.py --work DIR [options] -- COMMAND...

The command runs in DIR (emptied first), so relative dump names of its
scripts land there. It fails when:
  - its exit code is not --exit (default 0);
  - its output (stdout and stderr) matches any --forbid regular expression
    (the VM's -Xcheck:jni warnings, a sanitizer's report);
  - an --expect REGEX does not match, or an --expect-count REGEX N does not
    match exactly N times;
  - a check line of a --checks FILE fails: lines "#> FILE PATH OP VALUE",
    "#> FILE PATH missing", "#> FILE exists | absent" of tests/e2e/run_script.py,
    read against the work folder (other lines of the file are ignored).

--known-broken REGEX marks a test that shows the module breaking a promise:
it then passes only when the command fails in that way (exit code not 0 or no
end within --timeout, the output matches REGEX, no line "FAILED: ..." and
nothing forbidden), and
fails when the command succeeds (the promise holds now; drop the mark) or
fails otherwise.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

E2E_RUNNER = pathlib.Path(__file__).resolve().parents[2] / "e2e" / "run_script.py"


def e2e_runner():
    sys.dont_write_bytecode = True  # nothing written into the source tree
    sys.path.insert(0, str(E2E_RUNNER.parent))
    import run_script  # noqa: E402, the end-to-end runner's parse and check
    return run_script


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--work", required=True)
    parser.add_argument("--exit", type=int, default=0)
    parser.add_argument("--forbid", action="append", default=[])
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--expect-count", nargs=2, action="append", default=[],
                        metavar=("REGEX", "N"))
    parser.add_argument("--checks", action="append", default=[])
    parser.add_argument("--known-broken")
    parser.add_argument("--timeout", type=float, default=600)
    argv = sys.argv[1:]
    if "--" not in argv:
        parser.error("no command after --")
    split = argv.index("--")
    args = parser.parse_args(argv[:split])
    command = argv[split + 1:]
    if not command:
        parser.error("no command after --")

    work = pathlib.Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    try:
        result = subprocess.run(command, cwd=work, capture_output=True, text=True,
                                errors="replace", timeout=args.timeout)
        output = result.stdout + result.stderr
        code = result.returncode
    except subprocess.TimeoutExpired as expired:
        output = (expired.stdout or b"").decode(errors="replace") if isinstance(
            expired.stdout, bytes) else (expired.stdout or "")
        output += (expired.stderr or b"").decode(errors="replace") if isinstance(
            expired.stderr, bytes) else (expired.stderr or "")
        code = None
    (work / "output.log").write_text(output)
    sys.stdout.write(output)

    failures = []
    if code is None:
        failures.append(f"the command did not end within {args.timeout} s")
    for pattern in args.forbid:
        found = re.search(pattern, output)
        if found:
            failures.append(f"the output has {found.group(0)!r}")
    for pattern in args.expect:
        if not re.search(pattern, output):
            failures.append(f"the output lacks /{pattern}/")
    for pattern, count in args.expect_count:
        found = len(re.findall(pattern, output))
        if found != int(count):
            failures.append(f"/{pattern}/ matches {found} times, not {count}")
    runner = e2e_runner()
    for checks_file in args.checks:
        _runs, checks = runner.parse(pathlib.Path(checks_file))
        for number, text in checks:
            problem = runner.check(work, number, text)
            if problem:
                failures.append(f"{pathlib.Path(checks_file).name} {problem}")

    if args.known_broken is not None:
        other = [line for line in output.splitlines() if line.startswith("FAILED:")]
        if code == 0 and not failures:
            print("run_jvm_check: the promise this test shows broken holds now: "
                  "drop --known-broken from its test")
            return 1
        if (code != 0 and re.search(args.known_broken, output) and not other
                and not any(f.startswith("the output has") for f in failures)):
            print("run_jvm_check: known broken, as recorded: "
                  + "; ".join(sorted(set(re.findall(r"BROKEN PROMISE: [^\n]*", output)))))
            return 0
        failures.append("it fails, but not only in the recorded way")
    elif code is not None and code != args.exit:
        failures.append(f"exit code {code}, not {args.exit}")

    for failure in failures:
        print(f"run_jvm_check: {failure}")
    print(f"run_jvm_check: {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
