#!/usr/bin/python3
"""Checks the screenshots of a French run (tests/french/french_xvfb.sh) for English text.

usage: check_shots.py SOURCE_DIR SHOT_DIR

Each screen that carries words is compared with the pictures of both languages: it must show the
French one and not the English one. The line of the high-score screen is compared with the French
text drawn in the game's own lettering.
"""
import os
import re
import sys

from PIL import Image

failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL: " + msg)


def pixels(path, box=None):
    im = Image.open(path).convert("RGB")
    if box:
        im = im.crop(box)
    return im


KEY = (0, 0, 255)


def differing(a, b):
    """Pixels that differ between two pictures of one size (b's key-blue pixels do not count:
    a keyed picture shows the game through them)."""
    pa, pb = a.load(), b.load()
    return sum(1 for y in range(a.size[1]) for x in range(a.size[0]) if pb[x, y] != KEY and pa[x, y] != pb[x, y])


def ini_value(src, section, key):
    cur = None
    for line in open(os.path.join(src, "data", "Tamzo.ini"), encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            cur = line.strip("[]").strip().upper()
        elif cur == section and "=" in line and line.split("=", 1)[0].strip().upper() == key:
            return line.split("=", 1)[1].strip()
    return None


def lettering(src, text, font="policeoff.png"):
    """text as the high-score screen draws it: (left, glyph picture) side by side from 0."""
    table = open(os.path.join(src, "src", "display", "HighscoreFont.cpp"), encoding="utf-8").read()
    glyphs = {c: tuple(map(int, r)) for c, *r in
              re.findall(r"\{'(.)', (\d+), (\d+), (\d+), (\d+)\}", table)}
    sheet = pixels(os.path.join(src, "data", "sprites", font))
    out, x = [], 0
    for c in text:
        b = glyphs.get(c, glyphs[" "])
        out.append((x, sheet.crop(b)))
        x += b[2] - b[0]
    return out


def shows_text(shot, src, text, x, y):
    return all(differing(pixels(shot, (x + dx, y, x + dx + g.size[0], y + g.size[1])), g) == 0
               for dx, g in lettering(src, text))


def compare_screen(src, shots, shot, pictures, box=None, at=(0, 0)):
    """The shot shows the French version of one of pictures (data/general/LANG/... or, for a
    shared picture, data/...), not the English one."""
    path = os.path.join(shots, shot)
    if not os.path.exists(path):
        fail("no screenshot %s" % shot)
        return
    if isinstance(pictures, str):
        pictures = [pictures]
    best = {}
    for lang in ("FRANCAIS", "ENGLISH"):
        for picture in pictures:
            p = os.path.join(src, "data", "general", lang, picture)
            if not os.path.exists(p):
                p = os.path.join(src, "data", picture)
            ref = pixels(p, box)
            w, h = ref.size
            got = pixels(path, (at[0], at[1], at[0] + w, at[1] + h))
            d = differing(got, ref)
            if lang not in best or d < best[lang][0]:
                best[lang] = (d, ref)
    (fr, ref_fr), (en, ref_en) = best["FRANCAIS"], best["ENGLISH"]
    picture = pictures[0]
    words = differing(ref_fr, ref_en)
    # What the game draws over its picture (the pointer, bars, a table) may differ from both;
    # the words of the English picture must not be there.
    if not (words > 0 and fr < en and en - fr > words // 2):
        fail("%s: %d pixels differ from the French %s, %d from the English one (the words: %d)"
             % (shot, fr, picture, en, words))
    else:
        print("ok %s shows the French %s (%d / %d pixels off)" % (shot, picture, fr, en))


def main(argv):
    src, shots = argv[1], argv[2]
    compare_screen(src, shots, "menu.png", "menu/menuplayoff.png")
    compare_screen(src, shots, "options.png", "menu/optionsoff.png")
    # The sign of the game-over screen, lit by one of its flicker frames.
    compare_screen(src, shots, "gameover.png", ["go/go%d.png" % k for k in range(1, 7)], None, (223, 288))
    compare_screen(src, shots, "scores.png", "menu/highscores.png", (0, 0, 450, 600))
    # The DEMO sign, drawn keyed over the demo at (606, 539).
    compare_screen(src, shots, "demo.png", "sprites/bigplanche.png", (0, 350, 178, 395), (606, 539))

    # The line above the table, in the game's lettering.
    path = os.path.join(shots, "scores.png")
    if os.path.exists(path):
        for lang, good in (("FRANCAIS", True), ("ENGLISH", False)):
            text = ini_value(src, lang, "BESTPLAYERS")
            if shows_text(path, src, text, 455, 207) != good:
                fail("the high-score line %s '%s'" % ("does not read" if good else "reads", text))
            elif good:
                print("ok the high-score line reads '%s'" % text)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
