#!/usr/bin/python3
"""Makes the application's font from UKIJ Tuz Tom.

The converter shapes a final hamza carrier to U+FB8C on purpose, and standard fonts draw U+FB8C as
another letter (or not at all), so the copy sends U+FB8C to the glyph of U+FE8A, the final hamza
carrier. The copy gets a family name of its own, so that it never stands in for the original.

The converter's tables also know the hamza-carrier ligatures U+FBEA..U+FBFB, which neither the
original nor the system font draws; the copy composes each from the two contextual forms it
stands for, placed as the shaper would place them side by side, so they never show as boxes.

usage: make_app_font.py SOURCE.ttf OUTPUT.ttf FAMILY
"""

import os
import sys
import tempfile

from fontTools.ttLib import TTFont

FINAL_FORM_USED = 0xFB8C   # what the converter writes for a final hamza carrier
FINAL_FORM_DRAWN = 0xFE8A  # the font's glyph for a final hamza carrier


def remap(font):
    tables = [t for t in font["cmap"].tables if t.isUnicode()]
    if not tables:
        sys.exit("make_app_font: the font has no Unicode character map")
    glyph = font.getBestCmap().get(FINAL_FORM_DRAWN)
    if glyph is None:
        sys.exit("make_app_font: the font has no glyph for U+%04X" % FINAL_FORM_DRAWN)
    for table in tables:
        table.cmap[FINAL_FORM_USED] = glyph


# Each ligature: the hamza carrier's form (initial for isolated and initial ligatures, medial for
# final ones) and the form of the letter after it, in logical order.
LIGATURES = {
    0xFBEA: (0xFE8B, 0xFE8E), 0xFBEB: (0xFE8C, 0xFE8E),  # alef
    0xFBEC: (0xFE8B, 0xFEEA), 0xFBED: (0xFE8C, 0xFEEA),  # ae
    0xFBEE: (0xFE8B, 0xFEEE), 0xFBEF: (0xFE8C, 0xFEEE),  # waw
    0xFBF0: (0xFE8B, 0xFBD8), 0xFBF1: (0xFE8C, 0xFBD8),  # u
    0xFBF2: (0xFE8B, 0xFBDA), 0xFBF3: (0xFE8C, 0xFBDA),  # oe
    0xFBF4: (0xFE8B, 0xFBDC), 0xFBF5: (0xFE8C, 0xFBDC),  # yu
    0xFBF6: (0xFE8B, 0xFBE5), 0xFBF7: (0xFE8C, 0xFBE5), 0xFBF8: (0xFE8B, 0xFBE7),  # e
    0xFBF9: (0xFE8B, 0xFEF0), 0xFBFA: (0xFE8C, 0xFEF0), 0xFBFB: (0xFE8B, 0xFBE9),  # alef maksura
}


def compose_ligatures(font):
    from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

    cmap = font.getBestCmap()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    tables = [t for t in font["cmap"].tables if t.isUnicode()]
    order = font.getGlyphOrder()
    for code, (first, second) in sorted(LIGATURES.items()):
        if code in cmap:
            continue
        if first not in cmap or second not in cmap:
            sys.exit("make_app_font: the font has no glyph for U+%04X or U+%04X" % (first, second))
        right, left = cmap[first], cmap[second]
        # Right to left: the second letter stands at the origin, the carrier after its advance.
        parts = []
        for name, x in ((left, 0), (right, hmtx[left][0])):
            part = GlyphComponent()
            part.glyphName = name
            part.x, part.y = x, 0
            part.flags = 0
            parts.append(part)
        glyph = Glyph()
        glyph.numberOfContours = -1
        glyph.components = parts
        name = "uni%04X" % code
        order.append(name)
        glyf.glyphs[name] = glyph
        glyf.glyphOrder = order
        glyph.recalcBounds(glyf)
        hmtx[name] = (hmtx[left][0] + hmtx[right][0], glyph.xMin)
        for table in tables:
            table.cmap[code] = name
    font.setGlyphOrder(order)
    font["maxp"].numGlyphs = len(order)


def rename(font, family):
    postscript = "".join(c for c in family if c.isalnum())
    names = {
        1: family,
        3: postscript + "-Regular",
        4: family,
        6: postscript + "-Regular",
        10: "A copy of UKIJ Tuz Tom whose U+FB8C draws the final hamza carrier of U+FE8A.",
    }
    table = font["name"]
    # Typographic family names would otherwise keep the original's name alive.
    table.names = [n for n in table.names if n.nameID not in (16, 17, 21, 22)]
    for name_id, text in names.items():
        table.removeNames(nameID=name_id)
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    source, output, family = argv[1:]
    font = TTFont(source)
    remap(font)
    compose_ligatures(font)
    rename(font, family)
    # Written beside the output and renamed over it, so that a failed build leaves no half font.
    folder = os.path.dirname(os.path.abspath(output))
    os.makedirs(folder, exist_ok=True)
    fd, temp = tempfile.mkstemp(dir=folder, suffix=".ttf")
    os.close(fd)
    try:
        font.save(temp)
        os.chmod(temp, 0o644)  # mkstemp makes it private; the bundle's files are for everyone
        os.replace(temp, output)
    except BaseException:
        os.unlink(temp)
        raise


if __name__ == "__main__":
    main(sys.argv)
