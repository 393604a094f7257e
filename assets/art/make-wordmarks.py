#!/usr/bin/python3
"""Writes logo.svg (the game's title) and corva_logo.svg (the studio's splash
mark). The letters are Dosis Bold outlines turned into paths, so rendering the
pictures does not depend on the fonts installed on the machine.

Run it again after changing the wording or the colours:
    /usr/bin/python3 assets/art/make-wordmarks.py
"""
from pathlib import Path

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

DOSIS_BOLD = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf"
HERE = Path(__file__).resolve().parent

SLATE = "#515d6a"
PALE = "#daedf1"
PALETTE = ["#ffc63e", "#dc6553", "#7e8ed5", "#98dc55"]


class Typesetter:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.upem = self.font["head"].unitsPerEm

    def advance(self, char, size, spacing=0.0):
        name = self.cmap[ord(char)]
        return self.glyphs[name].width * size / self.upem + spacing

    def width(self, text, size, spacing=0.0):
        return sum(self.advance(c, size, spacing) for c in text) - spacing

    def glyph_path(self, char, size, x, baseline):
        """SVG path data of one letter with its origin at (x, baseline)."""
        name = self.cmap[ord(char)]
        pen = SVGPathPen(self.glyphs)
        scale = size / self.upem
        self.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        return pen.getCommands()

    def letters(self, text, size, x, baseline, spacing=0.0):
        """One path per letter, laid out from x along the baseline."""
        paths = []
        for c in text:
            if c != " ":
                paths.append(self.glyph_path(c, size, x, baseline))
            x += self.advance(c, size, spacing)
        return paths


def fmt(value):
    return f"{value:.1f}".rstrip("0").rstrip(".")


def write_logo(ts):
    width, height = 420, 140
    size = 132
    text = "Pexiro"
    spacing = 4
    x = (width - ts.width(text, size, spacing)) / 2
    baseline = 106
    paths = ts.letters(text, size, x, baseline, spacing)
    colours = [PALETTE[1], PALETTE[0], PALETTE[2], PALETTE[3], PALETTE[1], PALETTE[0]]
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        "  <!-- Written by make-wordmarks.py: the title in Dosis Bold, one palette colour",
        "       a letter, outlined in slate so it reads on the day and the night background. -->",
        '  <g stroke-linejoin="round">',
        f'    <g fill="#000000" stroke="#000000" stroke-width="14" opacity="0.18" '
        f'transform="translate(0 5)">',
    ]
    out += [f'      <path d="{p}"/>' for p in paths]
    out += ["    </g>", f'    <g fill="{SLATE}" stroke="{SLATE}" stroke-width="14">']
    out += [f'      <path d="{p}"/>' for p in paths]
    out += ["    </g>"]
    out += [f'    <path fill="{c}" d="{p}"/>' for p, c in zip(paths, colours)]
    out += ["  </g>", "</svg>"]
    (HERE / "logo.svg").write_text("\n".join(out) + "\n")


def write_studio_logo(ts):
    width, height = 400, 300
    name = "PEXIRO STUDIO"
    size = 40
    spacing = 7
    x = (width - ts.width(name, size, spacing)) / 2
    paths = ts.letters(name, size, x, 262, spacing)
    # The mark: four rounded tiles, one lifted and turned, as a puzzle piece in play.
    tiles = [
        (132, 40, PALE, 1.0, ""),
        (132, 116, PALE, 0.55, ""),
        (208, 116, PALE, 1.0, ""),
        (212, 36, "#ffc63e", 1.0, ' transform="rotate(12 248 72)"'),
    ]
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        "  <!-- Written by make-wordmarks.py: the studio's splash mark, shown on slate. -->",
    ]
    for tx, ty, colour, opacity, extra in tiles:
        out.append(
            f'  <rect x="{tx}" y="{ty}" width="72" height="72" rx="18" fill="{colour}" '
            f'opacity="{fmt(opacity)}"{extra}/>'
        )
    out.append(f'  <g fill="{PALE}">')
    out += [f'    <path d="{p}"/>' for p in paths]
    out += ["  </g>", "</svg>"]
    (HERE / "corva_logo.svg").write_text("\n".join(out) + "\n")


def main():
    ts = Typesetter(DOSIS_BOLD)
    write_logo(ts)
    write_studio_logo(ts)


if __name__ == "__main__":
    main()
