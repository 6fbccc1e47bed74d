#!/usr/bin/env python3
"""Rewrites a CFF-flavoured OpenType font as a TrueType (quadratic glyf) font.

Debian ships Comic Neue only as .otf; the app loads .ttf so that every font it
bundles goes through the same glyf rasteriser path on every platform.
Usage: otf_to_ttf.py IN.otf OUT.ttf
"""
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# Curve-fit tolerance in em units; one thousandth of an em is far below a pixel at UI sizes.
MAX_ERROR_EM = 0.001


def convert(src, dst):
    font = TTFont(src, recalcTimestamp=False)
    if "CFF " not in font:
        if "glyf" not in font:
            raise SystemExit(f"{src}: neither CFF nor glyf outlines")
        font.save(dst)
        return

    max_err = font["head"].unitsPerEm * MAX_ERROR_EM
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(None)
        # CFF contours run counter-clockwise, TrueType ones clockwise.
        glyph_set[name].draw(Cu2QuPen(pen, max_err, reverse_direction=True))
        glyphs[name] = pen.glyph()

    for tag in ("CFF ", "VORG"):
        if tag in font:
            del font[tag]

    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    font["loca"] = newTable("loca")

    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    for field in ("maxZones",):
        setattr(maxp, field, 1)
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements",
                  "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)

    # Format 2 keeps the glyph names, which CFF carried and glyf does not.
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order

    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"
    font.save(dst)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: otf_to_ttf.py IN.otf OUT.ttf")
    convert(sys.argv[1], sys.argv[2])
