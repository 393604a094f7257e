#!/usr/bin/env python3
"""Fails when a shared library names, among the libraries it needs itself
(its NEEDED entries), a display server's, an audio server's or a desktop
bus's: a phone has none of them, and SDL reaches what it needs on its own."""
import argparse
import re
import subprocess
import sys

FORBIDDEN = re.compile(r"^lib(X|x(cb|kb)|wayland|decor|pulse|asound|jack|dbus|GL|EGL|gbm|drm)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--readelf", default="readelf")
    parser.add_argument("library")
    args = parser.parse_args()
    listing = subprocess.run([args.readelf, "-d", args.library],
                             capture_output=True, text=True, check=True).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", listing)
    bad = [name for name in needed if FORBIDDEN.match(name)]
    for name in bad:
        print(f"needs {name}")
    print(f"{args.library}: needs {', '.join(needed)}")
    return 1 if bad or not needed else 0


if __name__ == "__main__":
    sys.exit(main())
