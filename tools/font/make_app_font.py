#!/usr/bin/python3
"""Makes the application's font from UKIJ Tuz Tom.

The converter shapes a final hamza carrier to U+FB8C on purpose, and standard fonts draw U+FB8C as
another letter (or not at all), so the copy sends U+FB8C to the glyph of U+FE8A, the final hamza
carrier. The copy gets a family name of its own, so that it never stands in for the original.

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
