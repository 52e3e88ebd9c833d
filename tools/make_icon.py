#!/usr/bin/env python3
"""Draws the program's icon as SVG: the character 字 ("character") in white
on a warm rounded tile. The character is written as outlines taken from
Debian's Noto Sans CJK, so the icon needs no font where it is shown.

Usage: make_icon.py NotoSansCJK-Bold.ttc OUTPUT.svg
"""

import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTCollection

FAMILY = "Noto Sans CJK SC"
CHARACTER = "字"
SIZE = 256
GLYPH_HEIGHT = 168  # the character's em square on the tile


def simplified_chinese_face(source):
    for font in TTCollection(source, lazy=True):
        if font["name"].getDebugName(1) == FAMILY:
            return font
    raise SystemExit(f"{source} holds no {FAMILY}")


def character_path(font):
    glyph_set = font.getGlyphSet()
    glyph_name = font.getBestCmap()[ord(CHARACTER)]
    units = font["head"].unitsPerEm
    scale = GLYPH_HEIGHT / units
    # Font units grow upwards; the tile's grow downwards. The em square is
    # centred on the tile, its baseline at 88 % of the em as CJK faces set it.
    offset_x = (SIZE - glyph_set[glyph_name].width * scale) / 2
    baseline = (SIZE - GLYPH_HEIGHT) / 2 + GLYPH_HEIGHT * 0.88
    pen = SVGPathPen(glyph_set, ntos=lambda value: f"{value:.1f}".rstrip("0").rstrip("."))
    glyph_set[glyph_name].draw(TransformPen(pen, (scale, 0, 0, -scale, offset_x, baseline)))
    return pen.getCommands()


def icon_svg(path):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffb347"/>
      <stop offset="1" stop-color="#e8491d"/>
    </linearGradient>
  </defs>
  <rect x="12" y="16" width="232" height="232" rx="44" fill="#000" fill-opacity="0.18"/>
  <rect x="12" y="8" width="232" height="232" rx="44" fill="url(#tile)"/>
  <rect x="28" y="22" width="200" height="64" rx="32" fill="#fff" fill-opacity="0.18"/>
  <path d="{path}" fill="#fff" stroke="#b8320f" stroke-width="3" paint-order="stroke"/>
</svg>
"""


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[2], "w", encoding="utf-8") as output:
        output.write(icon_svg(character_path(simplified_chinese_face(sys.argv[1]))))


if __name__ == "__main__":
    main()
