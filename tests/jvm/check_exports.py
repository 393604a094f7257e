#!/usr/bin/env python3
"""Fails when a shared library exports a symbol other than the expected ones
(one a line in the expectation file), or lacks one of them."""
import argparse
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--expected", required=True)
    parser.add_argument("library")
    args = parser.parse_args()
    listing = subprocess.run([args.nm, "-D", "--defined-only", args.library],
                             capture_output=True, text=True, check=True).stdout
    exported = {line.split()[-1] for line in listing.splitlines() if line.strip()}
    with open(args.expected, encoding="utf-8") as f:
        expected = {line.strip() for line in f if line.strip()}
    for name in sorted(exported - expected):
        print(f"unexpected export: {name}")
    for name in sorted(expected - exported):
        print(f"missing export: {name}")
    print(f"{args.library}: {len(exported)} exports")
    return 0 if exported == expected else 1


if __name__ == "__main__":
    sys.exit(main())
