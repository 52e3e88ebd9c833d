#!/usr/bin/env python3
"""Cuts the Simplified Chinese face out of Debian's Noto Sans CJK collection
and keeps only what the movies show: the GB2312 character set, ASCII and the
Latin letters that pinyin writes with tone marks.

The full collection costs the movie player about a second and 220 MB per
movie; this subset is about 1.5 MB and costs a few tens of milliseconds.

Usage: make_font_subset.py SOURCE.ttc OUTPUT.otf
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FAMILY = "Noto Sans CJK SC"


def gb2312_characters():
    # Rows 0xA1-0xF7, cells 0xA1-0xFE; the unassigned codes are skipped.
    characters = set()
    for row in range(0xA1, 0xF8):
        for cell in range(0xA1, 0xFF):
            try:
                characters.add(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return {ord(c) for c in characters}


def latin_characters():
    ranges = [
        (0x0020, 0x007E),  # ASCII
        (0x00A0, 0x00FF),  # Latin-1: ü, é, à ...
        (0x0100, 0x017F),  # Latin Extended-A: ā, ē, ī, ō, ū ...
        (0x01CD, 0x01DC),  # ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ
        (0x0251, 0x0251),  # ɑ as textbooks print it
        (0x0261, 0x0261),  # ɡ
        (0x02C7, 0x02D9),  # tone marks written alone: ˇ ˉ ˊ ˋ ˙
        (0x0300, 0x030C),  # combining tone marks
        (0x2000, 0x206F),  # general punctuation
        (0x3000, 0x303F),  # CJK punctuation
        (0xFF01, 0xFF5E),  # full-width forms
    ]
    return {code for low, high in ranges for code in range(low, high + 1)}


def simplified_chinese_index(source):
    collection = TTCollection(source, lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == FAMILY:
            return index
    raise SystemExit(f"{source} holds no {FAMILY}")


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, output = sys.argv[1], sys.argv[2]

    options = subset.Options()
    options.font_number = simplified_chinese_index(source)
    options.hinting = False  # the player rasterises without hints
    # The player lays text out glyph by glyph from the character map: the
    # layout tables and their extra glyphs (vertical forms, regional
    # variants) only cost it time on every movie it starts.
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "vhea", "vmtx", "VORG"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True

    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=gb2312_characters() | latin_characters())
    subsetter.subset(font)

    # Written beside the target first so an interrupted build leaves no
    # half-written font that looks up to date.
    partial = output + ".partial"
    subset.save_font(font, partial, options)
    os.replace(partial, output)


if __name__ == "__main__":
    main()
