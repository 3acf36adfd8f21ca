#!/usr/bin/python3
"""Draws every picture of the game, the embedded editor pictures and the icons.

Usage: /usr/bin/python3 src/tools/gen_pictures.py [--out ROOT]
Writes ROOT/data/..., ROOT/src/resources/... and ROOT/docs/art/... (ROOT: the repository).
Running it again gives the same files byte for byte.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402

from art import bricks, colour, items, monkeys, scenes, ui  # noqa: E402
from art.core import (KEY, Writer, canvas, keyed, paste_keyed, opaque, src, text_path,  # noqa: E402
                      from_array, to_array)

LANGS = ("ENGLISH", "FRANCAIS")


def crop(arr, x, y, w, h):
    return np.ascontiguousarray(arr[y:y + h, x:x + w])


def sprite_collection():
    out = np.zeros((512, 512, 3), np.uint8)
    out[...] = KEY

    def put(arr, x, y):
        paste_keyed(out, arr, x, y)

    put(items.grid(5, 3, 31, 45, items.pineapple), 0, 0)
    put(items.grid(5, 3, 26, 29, items.mango), 155, 0)
    put(items.grid(5, 3, 31, 31, items.dragonfruit), 0, 135)
    put(items.grid(3, 3, 27, 28, items.banana), 155, 87)
    s, c = canvas(87, 8)
    items.rope_piece(c)
    put(keyed(s), 156, 175)
    for ch, x1, x2 in items.DIGITS:
        put(items.digit_glyph(ch, x2 - x1), 155 + x1, 189)
    s, c = canvas(9, 8)
    items.bullet(c)
    put(keyed(s), 163, 213)
    put(items.grid(12, 6, 14, 14, items.shell), 0, 258)
    s, c = canvas(178, 61)
    items.demo_sign(c)
    put(keyed(s), 0, 350)
    for name, ((x, y), col, ic, _family) in sorted(items.CAPSULES.items()):
        s, c = canvas(36, 21)
        items.capsule(c, col, ic)
        put(keyed(s), x, y)
    for top, text, cap in items.CAPTIONS:
        (_, col, ic, _family) = items.CAPSULES[cap]
        s, c = canvas(122, 28)
        items.caption(c, text, col, ic)
        put(keyed(s), 362, top)
    return out


# ---- pictures of the other languages --------------------------------------------------------------
# Shared pictures that carry words get a copy per language with the words translated; the game
# loads data/general/<LANG>/<same path> when it exists and the shared picture otherwise.

FRENCH_CAPTIONS = {
    "FAST BALLS": "BALLES RAPIDES", "SLOW BALLS": "BALLES LENTES", "GRAVITY": "GRAVITÉ",
    "REVERSE GRAVITY": "ANTIGRAVITÉ", "BIG BAT": "GRANDE PLANCHE", "NORMAL BAT": "PLANCHE NORMALE",
    "SMALLEST BAT": "MINI PLANCHE", "GUN": "FUSIL", "BIGGER BAT": "PLUS GRANDE",
    "SMALLER BAT": "PLUS PETITE", "FREEZE": "GEL", "EXTRA LIFE": "VIE EN PLUS",
}
FRENCH_WORDS = {"DEMO": "DÉMO", "GAME OVER": "FIN DE PARTIE"}


def translated_sprite_collection(big, captions, demo):
    """The sprite sheet with its captions and DEMO sign in another language; the rest stays."""
    out = big.copy()

    def replace(arr, x, y):
        h, w = arr.shape[:2]
        out[y:y + h, x:x + w] = KEY
        paste_keyed(out, arr, x, y)

    s, c = canvas(178, 61)
    items.demo_sign(c, demo)
    replace(keyed(s), 0, 350)
    for top, text, cap in items.CAPTIONS:
        (_, col, ic, _family) = items.CAPSULES[cap]
        s, c = canvas(122, 28)
        # longer words: kept clear of the caption's rim
        items.caption(c, captions[text], col, ic, maxw=84, texts=list(captions.values()))
        replace(keyed(s), 362, top)
    return out


def generate_french(W, big):
    base = "data/general/FRANCAIS/"
    W.png(base + "sprites/bigplanche.png",
          translated_sprite_collection(big, FRENCH_CAPTIONS, FRENCH_WORDS["DEMO"]))
    words = FRENCH_WORDS["GAME OVER"]
    W.png(base + "go/gameover.png", scenes.gameover(0.0, words=words))
    x1, y1, x2, y2 = scenes.GO_RECT
    for k, g in enumerate(scenes.GO_LEVELS):
        W.png(base + "go/go%d.png" % (k + 1), crop(scenes.gameover(g, k, words), x1, y1, x2 - x1, y2 - y1))


def transp():
    a = np.zeros((8, 8, 3), np.uint8)
    a[...] = KEY
    return a


def generate(root):
    W = Writer(root)
    pics = {}

    # ---- sprites ----
    W.bmp24("data/fades/transp.bmp", transp())
    W.png("data/general/curseur.PNG", items.grid(5, 1, 21, 34, items.pointer))
    big = sprite_collection()
    W.png("data/sprites/bigplanche.png", big)
    pics["big"] = big
    balle = items.grid(4, 4, 20, 20, items.ball)
    W.png("data/sprites/balle.png", balle)
    evil = items.grid(4, 4, 27, 26, items.evilball)
    W.png("data/sprites/evilball.png", evil)
    W.png("data/sprites/explosion.png", items.grid(2, 3, 100, 100, items.explosion_frame))
    W.png("data/sprites/singeA.PNG", items.grid(5, 5, 100, 80, items.wheel_frame))
    carriers = monkeys.carriers_sheet()
    W.png("data/sprites/batteur.png", carriers)
    bats = {}
    for name in sorted(monkeys.BATS):
        bats[name] = monkeys.bat_sheet(name)
        W.png("data/sprites/" + name, bats[name])
    W.png("data/sprites/gunshoot.png", monkeys.gun_sheet())
    win = monkeys.win_sheet()
    W.png("data/sprites/win.png", win)
    W.png("data/sprites/lose.png", monkeys.lose_sheet())
    W.png("data/sprites/progress.png", scenes.progress_bar())

    # ---- bricks ----
    sheets = []
    for d in range(5):
        sh = bricks.sheet(d)
        sheets.append(sh)
        W.png("data/levels/bricks/planche%d.png" % (d + 1), sh)
    W.text("data/levels/bricks/catalogue.txt", bricks.catalogue_text())
    W.text("docs/bricks.md", bricks.catalogue_doc())

    # ---- level backgrounds, grass, shutter ----
    bgs = {}
    for name, _fn, _t in scenes.BACKGROUNDS:
        bgs[name] = scenes.background(name)
        W.png("data/levels/islands/" + name, bgs[name])
    grass = scenes.grass()
    W.png("data/levels/islands/herbe.png", grass)
    W.png("data/levels/islands/bpanel.png", scenes.shutter())

    # ---- menus, per language; the highlighted pieces are crops of a highlighted render ----
    for lang in LANGS:
        base = "data/general/%s/menu/" % lang
        W.png(base + "menuplayoff.png", scenes.menu(lang))
        W.png(base + "playon.png", crop(scenes.menu(lang, "play"), 343, 196, 115, 55))
        W.png(base + "optionson.png", crop(scenes.menu(lang, "options"), 332, 378, 140, 50))
        W.png(base + "quiton.png", crop(scenes.menu(lang, "quit"), 332, 459, 150, 60))
        W.png(base + "optionsoff.png", scenes.options(lang))
        W.png(base + "backon.png", crop(scenes.options(lang, "back"), 350, 484, 92, 40))
        W.png(base + "resetscore.png", crop(scenes.options(lang, "reset"), 479, 366, 143, 26))
        W.png(base + "highscores.png", scenes.highscores(lang))
        W.png(base + "backhson.png", crop(scenes.highscores(lang, True), 268, 473, 130, 80))
        W.jpeg("data/general/%s/end.jpg" % lang, scenes.end_screen(lang))
    # language-neutral highlights: the arrows sit where neither language has words
    W.png("data/sprites/lefton.png", crop(scenes.menu("ENGLISH", "left"), 348, 306, 41, 31))
    W.png("data/sprites/righton.png", crop(scenes.menu("ENGLISH", "right"), 427, 306, 31, 31))
    W.png("data/sprites/vlefton.png", crop(scenes.options("ENGLISH", "ml"), 484, 166, 21, 24))
    W.png("data/sprites/vrighton.png", crop(scenes.options("ENGLISH", "mr"), 621, 166, 21, 24))
    W.png("data/sprites/sleft.png", crop(scenes.options("ENGLISH", "sl"), 483, 227, 21, 24))
    W.png("data/sprites/sright.png", crop(scenes.options("ENGLISH", "sr"), 622, 228, 21, 24))
    W.png("data/sprites/policeoff.png", scenes.font_sheet(False))
    W.png("data/sprites/policeon.png", scenes.font_sheet(True))

    # ---- game over ----
    W.png("data/go/gameover.png", scenes.gameover(0.0))
    x1, y1, x2, y2 = scenes.GO_RECT
    for k, g in enumerate(scenes.GO_LEVELS):
        W.png("data/go/go%d.png" % (k + 1), crop(scenes.gameover(g, k), x1, y1, x2 - x1, y2 - y1))

    # ---- the other languages' copies of shared pictures ----
    generate_french(W, big)

    # ---- embedded ----
    W.png("src/resources/welcome.png", scenes.welcome())
    W.png("src/resources/toolbar.png", ui.toolbar())
    W.png("src/resources/quickref.png", scenes.quickref())
    for n in (16, 24, 32, 48, 64, 128, 256):
        W.png("src/resources/icons/tamzo-%d.png" % n, ui.app_icon(n, False))
        W.png("src/resources/icons/tamzo-editor-%d.png" % n, ui.app_icon(n, True))

    # ---- documentation pictures ----
    W.png("docs/art/mockup.png", mockup(bgs["island1.png"], big, balle, evil, carriers,
                                        bats["batteM.png"], sheets, grass, win), show=False)
    sheet_png, table = capsule_sheet(big, bgs)
    W.png("docs/art/capsules.png", sheet_png, show=False)
    W.text("docs/art/capsules.md", table)
    W.png("docs/art/contact_sheet.png", contact_sheet(W.written), show=False)
    return W


def capsule_sheet(big, bgs):
    """Every capsule at 1x and 3x over a strip of each level background (taken from the field at
    y 250), and the table of body-colour distances. Refuses a palette closer than DE_MIN."""
    names = [n for fam in ("good", "bad", "neutral") for n in sorted(items.CAPSULES)
             if items.CAPSULES[n][3] == fam]
    bodies = {n: colour.lab(colour.capsule_body(big, *items.CAPSULES[n][0])) for n in names}
    backs = {}
    for name, _fn, _t in scenes.BACKGROUNDS:
        backs[name] = colour.main_colours(bgs[name][0:470, 170:786])[0]
    gap, row_h = 6, 21 * 3 + 12
    W_ = 14 * (36 * 3 + gap) + gap
    out = np.zeros((len(backs) * row_h, W_, 3), np.uint8)
    for r, (name, _fn, _t) in enumerate(scenes.BACKGROUNDS):
        strip = bgs[name][250:250 + row_h, 170:786]
        for x in range(0, W_, strip.shape[1]):
            w = min(strip.shape[1], W_ - x)
            out[r * row_h:(r + 1) * row_h, x:x + w] = strip[:, :w]
        for i, n in enumerate(names):
            (cx, cy), _col, _ic, _fam = items.CAPSULES[n]
            cap = big[cy:cy + 21, cx:cx + 36]
            x = gap + i * (36 * 3 + gap)
            paste_keyed(out, np.repeat(np.repeat(cap, 3, 0), 3, 1), x, r * row_h + 6)
            paste_keyed(out, cap, x + 36 * 3 - 36, r * row_h + 6 + 63 - 21 - 0)
    lines = ["# Capsules: colour families and distances", "",
             "Written by `src/tools/gen_pictures.py` with `docs/art/capsules.png` (every capsule at",
             "3x with its 1x copy in the corner, over each level background). Body colours are the",
             "mean of the flat band left of the symbol; distances are CIE 1976 dE in CIELAB (D65).",
             "Required: at least %g between any two capsules and from every main colour (a Lab cell"
             % colour.DE_MIN,
             "of %g covering %d %% or more of the field above the bat, x 170-786, y 0-470) of every"
             % (colour.CLUSTER_STEP, round(colour.CLUSTER_SHARE * 100)),
             "background. Good for the player: blues and violets; bad: reds, oranges, pinks;",
             "neither: olive and slate. Symbols are white, 15 px.", "",
             "| capsule | family | body RGB | nearest capsule | dE | nearest background colour | dE |",
             "|---|---|---|---|---|---|---|"]
    worst = 999.0
    for n in names:
        others = [(colour.delta_e(bodies[n], bodies[m]), m) for m in names if m != n]
        dn, mn = min(others)
        db, bn = min((float(np.sqrt(((backs[b] - bodies[n]) ** 2).sum(1)).min()), b) for b in backs)
        worst = min(worst, dn, db)
        rgb = tuple(int(v) for v in np.round(colour.capsule_body(big, *items.CAPSULES[n][0])))
        lines.append("| %s | %s | %d, %d, %d | %s | %.1f | %s | %.1f |" % (
            n, items.CAPSULES[n][3], rgb[0], rgb[1], rgb[2], mn, dn, bn, db))
    lines += ["", "## Pairwise dE", "", "| | " + " | ".join(names) + " |",
              "|---|" + "---|" * len(names)]
    for n in names:
        lines.append("| %s | " % n + " | ".join(
            "-" if m == n else "%.0f" % colour.delta_e(bodies[n], bodies[m]) for m in names) + " |")
    lines.append("")
    if worst < colour.DE_MIN:
        raise SystemExit("capsule colours closer than dE %g (%.1f): see the table" % (colour.DE_MIN, worst))
    return out, "\n".join(lines)


def blit_key(dst, src_arr, sx, sy, w, h, x, y):
    piece = src_arr[sy:sy + h, sx:sx + w]
    # clip to the screen
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(dst.shape[1], x + w), min(dst.shape[0], y + h)
    if x1 <= x0 or y1 <= y0:
        return
    paste_keyed(dst[y0:y1, x0:x1], piece[y0 - y:y1 - y, x0 - x:x1 - x], 0, 0)


def number(dst, big, value, x, y):
    for ch in reversed(str(value)):
        for g, x1, x2 in items.DIGITS:
            if g == ch:
                break
        x -= x2 - x1
        blit_key(dst, big, 155 + x1, 189, x2 - x1, 13, x, y)


def mockup(bg, big, balle, evil, carriers, bat, sheets, grass, win):
    f = bg.copy()
    # a small wall: crates, stones and bricks in several damage states
    cat = {p[0]: p for p in bricks.PIECES}
    layout = [("crate_wood", 220, 60, 0), ("crate_metal", 270, 60, 0), ("crate_wood_long", 320, 60, 1),
              ("crate_tnt", 420, 60, 0), ("crate_metal_bolted", 470, 60, 2), ("crate_wood_x", 520, 60, 3),
              ("crate_bananas", 570, 60, 0), ("crate_metal_long", 620, 60, 0),
              ("stone_spiral", 220, 110, 0), ("stone_lintel", 270, 110, 0), ("stone_tiki", 370, 110, 4),
              ("stone_idol", 420, 110, 0), ("stone_long", 470, 110, 2), ("stone_sun", 570, 110, 1),
              ("stone_mossy", 620, 110, 3), ("stone_jade", 670, 110, 0)]
    for i, (nm, col) in enumerate([("red", 0), ("orange", 0), ("yellow", 1), ("lime", 0), ("green", 2),
                                   ("teal", 0), ("sky", 0), ("purple", 3), ("pink", 0), ("white", 0)]):
        layout.append(("brick_" + nm, 220 + i * 50, 160, col))
        layout.append(("brick_" + nm + "_dark", 220 + i * 50, 185, 0))
    # the unbreakable steel of all three sets, one look
    layout += [("crate_steel", 220, 215, 0), ("stone_half_dark", 270, 215, 0),
               ("brick_white_dark", 320, 215, 0), ("brick_wall_grey", 620, 215, 0)]
    for nm, x, y, d in layout:
        p = cat[nm]
        blit_key(f, sheets[d], p[3], p[4], p[5] - p[3], p[6] - p[4], x, y)
    # fruit, capsule, balls
    blit_key(f, big, 62, 45, 31, 45, 480, 260)
    for name, x, y in (("extra life", 350, 330), ("fast balls", 560, 360), ("gravity", 240, 420)):
        (cx, cy), _col, _ic, _fam = items.CAPSULES[name]   # one capsule of each family
        blit_key(f, big, cx, cy, 36, 21, x, y)
    blit_key(f, balle, 20, 0, 20, 20, 420, 380)
    blit_key(f, balle, 40, 20, 20, 20, 600, 300)
    blit_key(f, evil, 27, 0, 27, 26, 330, 285)
    # rope, wheel, grass, monkeys, bat, as the game draws them
    rope = np.zeros((8, 1024, 3), np.uint8)
    for x in range(0, 1024, 87):
        w = min(87, 1024 - x)
        rope[:, x:x + w] = big[175:183, 156:156 + w]
    blit_key(f, rope, 30, 0, 720, 8, 80, 563)
    blit_key(f, rope, 58, 0, 720, 8, 80, 537)
    wheel = items.grid(5, 5, 100, 80, items.wheel_frame)
    blit_key(f, wheel, 200, 80, 100, 75, 0, 525)
    blit_key(f, grass, 0, 0, 800, 70, 0, 530)
    bp = 430
    blit_key(f, carriers, 71 * 3, 0, 71, 80, bp, 465)
    blit_key(f, bat, 71 * 3, 0, 71, 20, bp, 464)
    blit_key(f, win, 77 * 2, 75, 77, 75, 54, 98)
    blit_key(f, big, 362, 112, 122, 28, 174, 572)
    for v, y in ((12345, 213), (3, 300), (74, 389), (2, 480)):
        number(f, big, v, 126, y)
    return f


def contact_sheet(written):
    cell_w, cell_h, lab = 200, 170, 16
    cols = 8
    n = len(written)
    rows = (n + cols - 1) // cols
    s, c = canvas(cols * cell_w, rows * (cell_h + lab))
    c.rectangle(0, 0, cols * cell_w, rows * (cell_h + lab))
    src(c, "#3a3a3a")
    c.fill()
    for i, (rel, arr) in enumerate(written):
        x, y = (i % cols) * cell_w, (i // cols) * (cell_h + lab)
        h, w = arr.shape[:2]
        k = min((cell_w - 8) / w, (cell_h - 8) / h, 2.0)
        img = arr
        if img.shape[2] == 3:
            a = np.full(img.shape[:2] + (1,), 255, np.uint8)
            img = np.concatenate([img, a], axis=2)
        surf = from_array(img)
        c.save()
        c.translate(x + (cell_w - w * k) / 2, y + 4 + (cell_h - 8 - h * k) / 2)
        c.scale(k, k)
        c.set_source_surface(surf, 0, 0)
        import cairo
        c.get_source().set_filter(cairo.FILTER_GOOD if k < 1 else cairo.FILTER_NEAREST)
        c.paint()
        c.restore()
        label = rel.replace("data/general/", "").replace("data/", "").replace("src/resources/", "res/")
        c.select_font_face("DejaVu Sans Condensed", 0, 0)
        size = 10.0
        c.set_font_size(size)
        while c.text_extents(label).x_advance > cell_w - 4 and size > 6:
            size -= 0.5
            c.set_font_size(size)
        src(c, "#ffffff")
        c.move_to(x + 2, y + cell_h + 11)
        c.show_text(label)
    return opaque(s)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.abspath(os.path.join(HERE, "..", "..")))
    args = ap.parse_args()
    W = generate(os.path.abspath(args.out))
    print("wrote %d files under %s" % (len(W.files), args.out))


if __name__ == "__main__":
    main()
