#!/usr/bin/python3
"""Derives one of the program's two screen faces from a free TrueType font.

The new face gets its own family name in every record that names the font (the original font's licence
allows modified copies only under a new name), keeps the copyright, licence and credit records as they
are, and draws the backslash as the degree sign: the program writes a backslash wherever an angle text
shows degrees, and these faces turn it into the degree mark on screen.

Several sources make one font collection: the faces of one family in one file (a regular face and its
bold, say), so that the windows get the real bold face rather than a thickened regular one.

The faces keep only the characters the program's 8-bit texts can hold, Latin-1, and the common
punctuation beside them: the windows draw nothing else in these faces, and the program opens them
with a fraction of the base fonts' size. A character outside them is drawn in the system's
substitute, as for any font.

Output is reproducible: the same input gives the same bytes (the header's timestamps are kept).

usage: make_font.py OUTPUT FAMILY SOURCE.ttf:STYLE [SOURCE.ttf:STYLE ...]
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

BACKSLASH = 0x5C

# Name records that name the font; all others (copyright 0, version 5, trademark 7, maker 8, vendor
# URL 11, licence 13 and 14) are legal notices or credits and stay.
FAMILY, SUBFAMILY, UNIQUE_ID, FULL_NAME, POSTSCRIPT = 1, 2, 3, 4, 6
NAMING_RECORDS = {1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25}
FORBIDDEN = ("bitstream", "vera", "dejavu")

# The characters kept: printable ASCII and Latin-1, with dashes, quotes, bullet, ellipsis, angle
# quotes, euro and minus.
KEPT = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) +
        [0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2039, 0x203A,
         0x20AC, 0x2212])


def keep_program_characters(font):
    """Drops every glyph that no kept character reaches; names, hinting and layout stay."""
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=KEPT)
    subsetter.subset(font)


def derive(source, family, style):
    """The face of source renamed to family and style, with the backslash drawn as the degree sign."""
    font = TTFont(source, recalcTimestamp=False)

    cmaps = font["cmap"].tables
    degree = "degree"
    if degree not in font.getGlyphOrder():
        raise SystemExit(f"{source}: no 'degree' glyph")
    for table in cmaps:
        table.cmap[BACKSLASH] = degree
    keep_program_characters(font)

    full = family if style in ("Regular", "Book") else f"{family} {style}"
    postscript = f"{family.replace(' ', '')}-{style}"
    new_names = {
        FAMILY: family,
        SUBFAMILY: style,
        UNIQUE_ID: f"{full}; Tellarc 1.00",
        FULL_NAME: full,
        POSTSCRIPT: postscript,
    }

    name = font["name"]
    keys = {(r.platformID, r.platEncID, r.langID) for r in name.names}
    name.names = [r for r in name.names if r.nameID not in NAMING_RECORDS]
    for platform, encoding, language in sorted(keys):
        for name_id, text in new_names.items():
            name.setName(text, name_id, platform, encoding, language)

    for record in name.names:
        if record.nameID in NAMING_RECORDS:
            text = record.toUnicode().lower()
            for word in FORBIDDEN:
                if word in text:
                    raise SystemExit(f"{source}: name record {record.nameID} still holds '{word}'")
    return font


def main(argv):
    if len(argv) < 4 or any(":" not in face for face in argv[3:]):
        raise SystemExit(__doc__)
    output, family = argv[1], argv[2]
    fonts = []
    for face in argv[3:]:
        source, style = face.rsplit(":", 1)
        fonts.append(derive(source, family, style))
    if len(fonts) == 1:
        fonts[0].save(output, reorderTables=True)
        return
    collection = TTCollection()
    collection.fonts = fonts
    collection.save(output, shareTables=True)


if __name__ == "__main__":
    main(sys.argv)
