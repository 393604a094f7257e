#!/usr/bin/env python3
"""The browser build's first download, as a web server sends it.

    python3 scripts/web-size.py [build-web/web]

Prints, for an English and for a Chinese player, the bytes of every file a
first visit downloads (pexiro.files.json lists them; the Chinese fonts'
package only for Chinese), raw, with the build's gzip copies and with its
Brotli copies, and the totals. The icons are left out (a browser fetches
them while the game loads, already compressed). Called by scripts/bench.sh;
it measures only and asserts nothing.
"""
import json
import os
import sys


def size(path):
    return os.path.getsize(path) if os.path.isfile(path) else None


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web/web"
    with open(os.path.join(folder, "pexiro.files.json")) as listing:
        manifest = json.load(listing)
    page = [name for name in manifest["page"] if not name.startswith("icons/") and name.endswith((".html", ".js"))]
    common = ["pexiro.files.json"] + page + [
        name for name in manifest["files"] if name not in manifest["optional"]]
    players = {"English": common, "Chinese": common + manifest["optional"]}
    print("| first download | raw MB | gzip MB | Brotli MB |")
    print("|---|---|---|---|")
    for player, files in players.items():
        totals = [0, 0, 0]
        for name in files:
            path = os.path.join(folder, name)
            raw = size(path)
            for column, found in enumerate((raw, size(path + ".gz") or raw, size(path + ".br") or raw)):
                totals[column] += found
        print(f"| {player} player | " + " | ".join(f"{t / 1e6:.2f}" for t in totals) + " |")
    print()
    print("| file | raw KB | gzip KB | Brotli KB |")
    print("|---|---|---|---|")
    for name in players["Chinese"]:
        path = os.path.join(folder, name)
        raw = size(path)
        figures = (raw, size(path + ".gz") or raw, size(path + ".br") or raw)
        print(f"| {name} | " + " | ".join(f"{f / 1e3:.1f}" for f in figures) + " |")


if __name__ == "__main__":
    main()
