#!/usr/bin/env python3
"""Cuts the CJK fonts the game ships down to the characters its texts use.

Chinese, Japanese and Korean texts need glyphs that the game's main font lacks. Debian's Noto Sans
CJK holds them all, but at 20 MB a face; the game needs a few hundred characters of each. This
writes one small font per language, each from its own region's face (so a character common to the
three is drawn the way that language draws it), with:
  - every character of that language's table (locale/LANG.json),
  - the own names of every language (the settings page shows them whatever the language),
  - printable ASCII and the full-width punctuation, for the numbers and marks mixed into the texts.

Usage: cut_cjk_fonts.py LOCALE_DIR SOURCE_TTC OUT_DIR
Writes OUT_DIR/cjk-zh.otf, cjk-ja.otf, cjk-ko.otf.
"""

import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# The faces of Noto Sans CJK's collection, by the name each carries.
FACES = {"zh": "Noto Sans CJK SC", "ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR"}
# Kept in step with src/vocabulary/Languages.cpp: the names the settings page shows.
OWN_NAMES = ["English", "Русский", "Deutsch", "Français", "Español", "Português (Brasil)", "Italiano",
             "Polski", "Türkçe", "简体中文", "日本語", "한국어"]


def characters_of(locale_dir, code):
    with open(os.path.join(locale_dir, code + ".json"), encoding="utf-8") as f:
        table = json.load(f)
    chars = set()
    for text in table.values():
        chars.update(text)
    for name in OWN_NAMES:
        chars.update(name)
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3000, 0x3020))  # ideographic space, 、。「」 and the like
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width ！（）：，？ and the like
    chars.discard("\n")
    return chars


def face_index(collection, name):
    for i, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == name:
            return i
    raise SystemExit(f"cut_cjk_fonts: no face '{name}' in the collection")


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: cut_cjk_fonts.py LOCALE_DIR SOURCE_TTC OUT_DIR")
    locale_dir, source, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    collection = TTCollection(source, lazy=True)
    for code, face in FACES.items():
        chars = characters_of(locale_dir, code)
        options = subset.Options()
        options.font_number = face_index(collection, face)
        options.hinting = False  # drawn at game sizes with smoothing: hints only add bytes
        options.desubroutinize = True
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # names, copyright and the licence (OFL)
        options.notdef_outline = True
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(sorted(chars)))
        subsetter.subset(font)
        out = os.path.join(out_dir, f"cjk-{code}.otf")
        tmp = out + ".part"
        subset.save_font(font, tmp, options)
        os.replace(tmp, out)
        print(f"cut_cjk_fonts: {out}: {len(chars)} characters, {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
