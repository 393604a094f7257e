#!/usr/bin/env python3
"""Packs PNG icons into one favicon.ico (PNG entries, as every current browser
reads them): python3 favicon.py OUT.ico ICON.png..."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    out, icons = sys.argv[1], [open(name, "rb").read() for name in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(icons))
    offset = len(header) + 16 * len(icons)
    entries, images = b"", b""
    for data in icons:
        width, height = png_size(data)
        # 0 stands for 256 pixels and more.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                               len(data), offset + len(images))
        images += data
    with open(out, "wb") as ico:
        ico.write(header + entries + images)


if __name__ == "__main__":
    main()
