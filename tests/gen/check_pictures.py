#!/usr/bin/python3
"""Checks the committed pictures against the geometry the game code draws from.

Sizes and grids, every region the code blits from is not empty, keyed pictures show the key
where nothing is drawn, no keyed picture has pixels that turn into the key in 16-bit mode, and
every highlighted button crop lines up with the full-screen picture it is drawn over.
Prints one line per failure and a final "N passed, M failed".
"""

import os
import sys

import numpy as np
from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "src", "tools"))
from art import colour  # noqa: E402  (the dE measure the generator's tables use)
KEY = (0, 0, 255)
MAGENTA = (255, 0, 255)
LANGS = ("ENGLISH", "FRANCAIS")

passed = 0
failed = 0
_cache = {}


def check(ok, msg):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL: " + msg)
    return ok


def load(rel):
    if rel not in _cache:
        p = os.path.join(ROOT, rel)
        try:
            img = Image.open(p)
            img.load()
            _cache[rel] = np.asarray(img.convert("RGBA" if img.mode in ("RGBA", "LA", "P") and
                                                 "A" in img.getbands() else "RGB"))
        except (OSError, ValueError) as e:
            _cache[rel] = None
            check(False, "%s cannot be read (%s)" % (rel, e))
    return _cache[rel]


def is_key(a, key=KEY):
    return (a[..., 0] == key[0]) & (a[..., 1] == key[1]) & (a[..., 2] == key[2])


def size_is(rel, w, h):
    a = load(rel)
    if a is None:
        return None
    return a if check(a.shape[1] == w and a.shape[0] == h,
                      "%s is %dx%d, expected %dx%d" % (rel, a.shape[1], a.shape[0], w, h)) else None


def about(rel, w, h, tol=0.35):
    """Pictures whose size is given as "about": within tol of it."""
    a = load(rel)
    if a is None:
        return None
    ok = abs(a.shape[1] - w) <= w * tol and abs(a.shape[0] - h) <= h * tol
    return a if check(ok, "%s is %dx%d, expected about %dx%d" % (rel, a.shape[1], a.shape[0], w, h)) else None


def not_empty(rel, a, x1, y1, x2, y2, what, keyed=True, min_frac=0.04):
    reg = a[y1:y2, x1:x2, :3]
    if reg.size == 0 or reg.shape[0] != y2 - y1 or reg.shape[1] != x2 - x1:
        return check(False, "%s: %s (%d,%d)-(%d,%d) lies outside the picture" % (rel, what, x1, y1, x2, y2))
    if keyed:
        frac = float(np.mean(~is_key(reg)))
        return check(frac >= min_frac, "%s: %s (%d,%d)-(%d,%d) is empty (%.0f%% drawn)"
                     % (rel, what, x1, y1, x2, y2, frac * 100))
    flat = np.all(reg == reg[0, 0], axis=-1).all()
    return check(not flat, "%s: %s (%d,%d)-(%d,%d) is one flat colour" % (rel, what, x1, y1, x2, y2))


def grid_frames(rel, a, cols, rows, fw=None, fh=None, shown_h=None, need_key=True):
    """Every frame of a grid holds a drawing and, for sprites, some key around it."""
    if a is None:
        return
    if fw is None:
        if not check(a.shape[1] % cols == 0 and a.shape[0] % rows == 0,
                     "%s: %dx%d does not split into %d x %d equal frames" % (rel, a.shape[1], a.shape[0], cols, rows)):
            return
        fw, fh = a.shape[1] // cols, a.shape[0] // rows
    empty, nokey = [], []
    for r in range(rows):
        for c in range(cols):
            reg = a[r * fh:r * fh + (shown_h or fh), c * fw:(c + 1) * fw, :3]
            k = is_key(reg)
            if np.mean(~k) < 0.04:
                empty.append(r * cols + c)
            if need_key and not k.any():
                nokey.append(r * cols + c)
    check(not empty, "%s: frames %s are empty" % (rel, empty[:10]))
    if need_key:
        check(not nokey, "%s: frames %s have no key colour around the drawing" % (rel, nokey[:10]))


def no_fringe(rel, a):
    """No pixel other than the key itself may become the key in RGB565, and no blue halo."""
    rgb = a[..., :3].astype(int)
    key = is_key(a)
    near = ((rgb[..., 0] >> 3) == 0) & ((rgb[..., 1] >> 2) == 0) & ((rgb[..., 2] >> 3) == 31) & ~key
    n = int(near.sum())
    if not check(n == 0, "%s: %d pixels are near the key colour (first at %s)"
                 % (rel, n, tuple(np.argwhere(near)[0][::-1]) if n else "")):
        return
    # pixels next to the key that are a blend of the key with the sprite (anti-aliased edges)
    edge = np.zeros_like(key)
    edge[1:] |= key[:-1]
    edge[:-1] |= key[1:]
    edge[:, 1:] |= key[:, :-1]
    edge[:, :-1] |= key[:, 1:]
    edge &= ~key
    halo = edge & (rgb[..., 2] - np.maximum(rgb[..., 0], rgb[..., 1]) > 120) & (rgb[..., 2] > 200)
    n = int(halo.sum())
    check(n == 0, "%s: %d edge pixels look blended with the key (first at %s)"
          % (rel, n, tuple(np.argwhere(halo)[0][::-1]) if n else ""))


def key_outside(rel, a, rects, what):
    """Everything outside the listed regions of a sheet is the key."""
    m = np.ones(a.shape[:2], bool)
    for x1, y1, x2, y2 in rects:
        m[y1:y2, x1:x2] = False
    bad = m & ~is_key(a)
    n = int(bad.sum())
    check(n == 0, "%s: %d pixels drawn outside the %s (first at %s)"
          % (rel, n, what, tuple(np.argwhere(bad)[0][::-1]) if n else ""))


def lines_up(crop_rel, full_rel, x, y):
    """A highlighted crop drawn at (x, y) matches the full picture best at exactly that place."""
    cr, full = load(crop_rel), load(full_rel)
    if cr is None or full is None:
        return
    h, w = cr.shape[:2]
    if not check(x >= 2 and y >= 2 and x + w + 2 <= full.shape[1] and y + h + 2 <= full.shape[0],
                 "%s at (%d,%d) does not fit %s" % (crop_rel, x, y, full_rel)):
        return
    best, at = -1.0, None
    score0 = 0.0
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            reg = full[y + dy:y + dy + h, x + dx:x + dx + w, :3]
            sc = float(np.mean(np.all(reg == cr[..., :3], axis=-1)))
            if (dx, dy) == (0, 0):
                score0 = sc
            if sc > best:
                best, at = sc, (dx, dy)
    check(at == (0, 0) and score0 > 0.05,
          "%s does not line up with %s at (%d,%d): best match %.0f%% at offset %s, %.0f%% in place"
          % (crop_rel, full_rel, x, y, best * 100, at, score0 * 100))
    # and it really is the highlighted look, not a copy of the normal one
    reg = full[y:y + h, x:x + w, :3]
    check(score0 < 0.98, "%s looks the same as the normal button under it" % crop_rel)


def keyed_picture(rel, a):
    if a is not None:
        no_fringe(rel, a)


# ---------------------------------------------------------------------------------------------

def sprites():
    a = load("data/fades/transp.bmp")
    if a is not None:
        check(tuple(a[0, 0, :3]) == KEY, "data/fades/transp.bmp: pixel (0,0) is %s, not pure blue"
              % (tuple(a[0, 0, :3]),))

    rel = "data/general/curseur.PNG"
    a = size_is(rel, 105, 34)
    grid_frames(rel, a, 5, 1)
    keyed_picture(rel, a)

    for rel, fw, fh in (("data/sprites/balle.png", 20, 20), ("data/sprites/evilball.png", 27, 26)):
        a = load(rel)
        if a is not None and check(a.shape[1] % fw == 0 and a.shape[0] % fh == 0,
                                   "%s: %dx%d is not a grid of %dx%d frames" % (rel, a.shape[1], a.shape[0], fw, fh)):
            grid_frames(rel, a, a.shape[1] // fw, a.shape[0] // fh)
            keyed_picture(rel, a)

    rel = "data/sprites/explosion.png"
    a = load(rel)
    grid_frames(rel, a, 2, 3)
    keyed_picture(rel, a)

    rel = "data/sprites/singeA.PNG"
    a = size_is(rel, 500, 400)
    grid_frames(rel, a, 5, 5, 100, 80, shown_h=75)
    keyed_picture(rel, a)

    rel = "data/sprites/batteur.png"
    a = size_is(rel, 923, 400)
    grid_frames(rel, a, 13, 5, 71, 80)
    keyed_picture(rel, a)

    widths = {}
    for name in ("batteS.png", "batteM.png", "batteL.png", "gunbat.png"):
        rel = "data/sprites/" + name
        a = load(rel)
        grid_frames(rel, a, 5, 13)
        keyed_picture(rel, a)
        if a is not None:
            widths[name] = a.shape[1] // 5
            # the plank must be where the ball bounces: ball bottoms at y 473..481
            adjy = {"batteS.png": 2, "batteM.png": 1, "batteL.png": 0, "gunbat.png": 1}[name]
            fh = a.shape[0] // 13
            top = None
            for yy in range(fh):
                if (~is_key(a[yy, :widths[name]])).mean() > 0.5:
                    top = yy
                    break
            check(top is not None and 470 <= 463 + adjy + top <= 476,
                  "%s: the plank's top in frame 0 is at screen y %s, not near 473"
                  % (rel, None if top is None else 463 + adjy + top))
    if len(widths) == 4:
        check(widths["batteS.png"] < widths["batteM.png"] < widths["batteL.png"],
              "bat widths are not small < medium < large: %s" % widths)
        check(widths["batteS.png"] > 20, "the small bat is too narrow for the start ball")

    rel = "data/sprites/gunshoot.png"
    a = load(rel)
    grid_frames(rel, a, 7, 4)
    keyed_picture(rel, a)

    rel = "data/sprites/win.png"
    a = size_is(rel, 462, 675)
    grid_frames(rel, a, 6, 9, 77, 75)
    keyed_picture(rel, a)
    rel = "data/sprites/lose.png"
    a = size_is(rel, 468, 621)
    grid_frames(rel, a, 6, 9, 78, 69)
    keyed_picture(rel, a)

    rel = "data/sprites/progress.png"
    a = load(rel)
    if a is not None:
        check(a.shape[1] == 94 and 12 <= a.shape[0] <= 30, "%s is %dx%d, expected 94 x about 20"
              % (rel, a.shape[1], a.shape[0]))
        for w in (10, 50, 94):
            not_empty(rel, a, 0, 0, w, a.shape[0], "bar up to x %d" % w)
        keyed_picture(rel, a)


FRUITS = [((0, 0), 31, 45, 5, 3), ((155, 0), 26, 29, 5, 3), ((0, 135), 31, 31, 5, 3), ((155, 87), 27, 28, 3, 3)]
DIGITS = [("1", 1, 8), ("2", 8, 16), ("3", 16, 27), ("4", 27, 37), ("5", 38, 47), ("6", 47, 57),
          ("7", 58, 68), ("8", 68, 81), ("9", 81, 92), ("0", 92, 105), (":", 106, 112)]
CAPSULES = {"extra life": (290, 0), "slow balls": (290, 21), "gun bat": (290, 42), "next level": (290, 63),
            "normal bat": (290, 84), "big bat": (290, 147), "bigger bat": (290, 210),
            "reverse gravity": (290, 231), "fast balls": (326, 21), "smaller bat": (326, 84),
            "gravity": (326, 105), "freeze": (326, 126), "space invaders": (326, 168),
            "smallest bat": (326, 189)}
CAPTIONS = {"fast balls": 0, "slow balls": 28, "gravity": 56, "reverse gravity": 84, "big bat": 112,
            "normal bat": 140, "smallest bat": 168, "gun": 196, "bigger bat": 224, "smaller bat": 252,
            "freeze": 280, "extra life": 308}


def sprite_collection():
    rel = "data/sprites/bigplanche.png"
    a = size_is(rel, 512, 512)
    if a is None:
        return
    rects = []
    for k, ((x0, y0), w, h, cols, rows) in enumerate(FRUITS):
        for f in range(cols * rows):
            x, y = x0 + (f % cols) * w, y0 + (f // cols) * h
            not_empty(rel, a, x, y, x + w, y + h, "fruit %d frame %d" % (k, f), min_frac=0.15)
        rects.append((x0, y0, x0 + cols * w, y0 + rows * h))
    rope = (156, 175, 243, 183)
    rects.append(rope)
    r = a[175:183, 156:243, :3]
    check(not is_key(r).any(), "%s: the rope piece has key pixels (it is copied opaquely)" % rel)
    check(np.array_equal(a[175:183, 156], a[175:183, 156]) and
          float(np.mean(np.abs(r[:, 0].astype(int) - r[:, -1].astype(int)))) < 60,
          "%s: the rope piece does not tile" % rel)
    for ch, x1, x2 in DIGITS:
        not_empty(rel, a, 155 + x1, 189, 155 + x2, 202, "digit %r" % ch, min_frac=0.15)
        rects.append((155 + x1, 189, 155 + x2, 202))
    not_empty(rel, a, 163, 213, 172, 221, "bullet", min_frac=0.3)
    rects.append((163, 213, 172, 221))
    for f in range(72):
        c, rr = f % 12, f // 12
        not_empty(rel, a, 14 * c, 258 + 14 * rr, 14 * c + 14, 272 + 14 * rr, "shell frame %d" % f, min_frac=0.1)
    rects.append((0, 258, 168, 342))
    not_empty(rel, a, 0, 350, 178, 411, "DEMO caption", min_frac=0.3)
    rects.append((0, 350, 178, 411))
    for name, (x, y) in sorted(CAPSULES.items()):
        not_empty(rel, a, x, y, x + 36, y + 21, "capsule %s" % name, min_frac=0.6)
        rects.append((x, y, x + 36, y + 21))
    for name, y in sorted(CAPTIONS.items()):
        not_empty(rel, a, 362, y, 484, y + 28, "caption %s" % name, min_frac=0.6)
        rects.append((362, y, 484, y + 28))
    # capsules must tell apart by colour, not only by icon: compare their mean colours
    means = {n: a[y + 6:y + 15, x + 3:x + 10, :3].reshape(-1, 3).mean(0) for n, (x, y) in CAPSULES.items()}
    names = sorted(means)
    close = [(p, q) for i, p in enumerate(names) for q in names[i + 1:]
             if np.abs(means[p] - means[q]).sum() < 40]
    check(not close, "%s: capsules with nearly the same colour: %s" % (rel, close))
    capsule_colours(a)
    key_outside(rel, a, rects, "listed pieces")
    keyed_picture(rel, a)


# The unbreakable pieces: one steel look in every set, never damaged.
STEEL = ("crate_steel", "crate_metal_half_dark", "stone_dark", "stone_half_dark", "brick_white_dark",
         "brick_wall_grey")


def brick_sheets():
    cat_rel = "data/levels/bricks/catalogue.txt"
    pieces = []
    try:
        with open(os.path.join(ROOT, cat_rel)) as f:
            for n, line in enumerate(f, 1):
                parts = line.split()
                if not parts:
                    continue
                ok = len(parts) == 5 and all(p.lstrip("-").isdigit() for p in parts[1:])
                if check(ok, "%s line %d is not 'name x1 y1 x2 y2': %r" % (cat_rel, n, line.rstrip())):
                    pieces.append((parts[0],) + tuple(int(p) for p in parts[1:]))
    except OSError as e:
        check(False, "%s cannot be read (%s)" % (cat_rel, e))
    check(len(pieces) >= 10, "%s lists only %d pieces" % (cat_rel, len(pieces)))
    names = [p[0] for p in pieces]
    check(len(set(names)) == len(names), "%s has duplicate names" % cat_rel)
    doc = ""
    try:
        with open(os.path.join(ROOT, "docs/bricks.md")) as f:
            doc = f.read()
    except OSError:
        pass
    missing = [p[0] for p in pieces if "`%s`" % p[0] not in doc]
    check(not missing, "docs/bricks.md does not document %s" % missing[:5])
    sizes = set()
    for i in range(5):
        rel = "data/levels/bricks/planche%d.png" % (i + 1)
        a = load(rel)
        if a is None:
            continue
        sizes.add(a.shape[:2])
        bad = []
        for name, x1, y1, x2, y2 in pieces:
            if not (0 <= x1 < x2 <= a.shape[1] and 0 <= y1 < y2 <= a.shape[0]) or \
                    np.mean(~is_key(a[y1:y2, x1:x2])) < 0.6:
                bad.append(name)
            if i == 0 and (x1 % 50 or y1 % 25 or (x2 - x1) % 50 or (y2 - y1) % 25):
                bad.append(name + " (off the grid)")
        check(not bad, "%s: pieces empty, outside or off the grid: %s" % (rel, bad[:6]))
        key_outside(rel, a, [p[1:] for p in pieces], "catalogue pieces")
        keyed_picture(rel, a)
    check(len(sizes) == 1, "the five brick sheets differ in size: %s" % sizes)
    # damage shows: every sheet differs from the intact one inside every piece but the steel
    # plates, which never break
    a1 = load("data/levels/bricks/planche1.png")
    a5 = load("data/levels/bricks/planche5.png")
    if a1 is not None and a5 is not None and a1.shape == a5.shape:
        same = [n for n, x1, y1, x2, y2 in pieces if n not in STEEL
                and np.mean(np.any(a1[y1:y2, x1:x2] != a5[y1:y2, x1:x2], axis=-1)) < 0.03]
        check(not same, "pieces that look intact on the last sheet: %s" % same[:6])


def backgrounds():
    folder = os.path.join(ROOT, "data/levels/islands")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png") and n not in ("herbe.png", "bpanel.png")) \
        if os.path.isdir(folder) else []
    check("island1.png" in names and "beach.png" in names, "island1.png or beach.png is missing")
    check(len(names) >= 6, "only %d level backgrounds" % len(names))
    for n in names:
        rel = "data/levels/islands/" + n
        a = size_is(rel, 800, 600)
        if a is None:
            continue
        check(a.shape[2] == 3 or (a[..., 3] == 255).all(), "%s is not opaque" % rel)
        # the counters' spots: a dark, quiet plaque behind the digits, right-aligned at x 126
        for top in (213, 300, 389, 480):
            reg = a[top:top + 13, 70:126, :3].astype(int)
            check(reg.mean() < 90 and reg.std() < 30,
                  "%s: the counter at y %d is not on a dark, even plaque (mean %d, spread %d)"
                  % (rel, top, reg.mean(), reg.std()))
    rel = "data/levels/islands/herbe.png"
    a = load(rel)
    if a is not None:
        check(a.shape[1] == 800 and 40 <= a.shape[0] <= 100, "%s is %dx%d, expected 800 x about 70"
              % (rel, a.shape[1], a.shape[0]))
        check(is_key(a[:5]).mean() > 0.5, "%s: the top of the grass is not mostly key" % rel)
        check(is_key(a[-3:]).mean() < 0.1, "%s: the bottom of the grass has holes" % rel)
        keyed_picture(rel, a)
    rel = "data/levels/islands/bpanel.png"
    a = size_is(rel, 800, 600)
    if a is not None:
        not_empty(rel, a, 0, 0, 800, 300, "upper half", min_frac=0.5)
        not_empty(rel, a, 0, 300, 800, 600, "lower half", min_frac=0.5)
        keyed_picture(rel, a)


def menus():
    for lang in LANGS:
        m = "data/general/%s/menu/" % lang
        for n in ("menuplayoff.png", "optionsoff.png", "highscores.png"):
            a = size_is(m + n, 800, 600)
            if a is not None:
                not_empty(m + n, a, 0, 0, 800, 600, "picture", keyed=False)
        a = size_is("data/general/%s/end.jpg" % lang, 800, 600)
        for n, w, h, full, x, y in (("playon.png", 115, 55, "menuplayoff.png", 343, 196),
                                    ("optionson.png", 140, 50, "menuplayoff.png", 332, 378),
                                    ("quiton.png", 150, 60, "menuplayoff.png", 332, 459),
                                    ("backon.png", 92, 40, "optionsoff.png", 350, 484),
                                    ("resetscore.png", 143, 26, "optionsoff.png", 479, 366),
                                    ("backhson.png", 130, 80, "highscores.png", 268, 473)):
            if about(m + n, w, h) is not None:
                lines_up(m + n, m + full, x, y)
        # the level number goes on a quiet dark spot: 13 px high, right edge 424, top 313
        a = load(m + "menuplayoff.png")
        if a is not None:
            reg = a[313:326, 394:424, :3].astype(int)
            check(reg.mean() < 90 and reg.std() < 30, "%s: the level number's spot is not dark and even"
                  % (m + "menuplayoff.png"))
        # the high-score text is blitted opaquely: its area must be the font's background
        a = load(m + "highscores.png")
        f = load("data/sprites/policeoff.png")
        if a is not None and f is not None:
            bg = f[0, 0, :3]
            area = a[207:227, 455:730, :3]
            rows = a[267:267 + 31 * 8 + 20, 470:720, :3]
            ok = np.all(area == bg, axis=-1).mean() > 0.98 and np.all(rows == bg, axis=-1).mean() > 0.98
            check(ok, "%s: the table area is not the font's background colour %s" % (m + "highscores.png", tuple(bg)))
    for n, w, h, full, x, y in (("lefton.png", 41, 31, "menuplayoff.png", 348, 306),
                                ("righton.png", 31, 31, "menuplayoff.png", 427, 306),
                                ("vlefton.png", 21, 24, "optionsoff.png", 484, 166),
                                ("vrighton.png", 21, 24, "optionsoff.png", 621, 166),
                                ("sleft.png", 21, 24, "optionsoff.png", 483, 227),
                                ("sright.png", 21, 24, "optionsoff.png", 622, 228)):
        rel = "data/sprites/" + n
        if about(rel, w, h, 0.2) is not None:
            for lang in LANGS:
                lines_up(rel, "data/general/%s/menu/%s" % (lang, full), x, y)


ALPHABET = [("A", 9, 8, 21, 28), ("B", 28, 8, 40, 28), ("C", 48, 8, 58, 28), ("D", 65, 8, 77, 28),
            ("E", 85, 8, 95, 28), ("F", 102, 8, 113, 28), ("G", 120, 8, 131, 28), ("H", 139, 8, 150, 28),
            ("I", 157, 8, 168, 28), ("J", 174, 8, 180, 28), ("K", 188, 8, 200, 28), ("L", 207, 8, 216, 28),
            ("M", 223, 8, 238, 28), ("N", 245, 8, 256, 28), ("O", 264, 8, 278, 28), ("P", 9, 38, 22, 56),
            ("Q", 27, 38, 43, 56), ("R", 51, 38, 62, 56), ("S", 71, 38, 84, 56), ("T", 91, 38, 102, 56),
            ("U", 109, 38, 120, 56), ("V", 128, 38, 140, 56), ("W", 147, 38, 161, 56), ("X", 168, 38, 180, 56),
            ("Y", 187, 38, 198, 56), ("Z", 204, 38, 216, 56), ("0", 182, 69, 197, 88),
            ("1", 8, 69, 16, 88), ("2", 23, 69, 34, 88), ("3", 41, 69, 53, 88), ("4", 60, 69, 73, 88),
            ("5", 80, 69, 91, 88), ("6", 98, 69, 112, 88), ("7", 119, 69, 131, 88), ("8", 138, 69, 153, 88),
            ("9", 161, 69, 174, 88), (",", 204, 69, 209, 88), (".", 217, 69, 223, 88), ("@", 228, 69, 237, 88)]


def fonts():
    sheets = []
    for n in ("policeoff.png", "policeon.png"):
        rel = "data/sprites/" + n
        a = about(rel, 300, 100, 0.2)
        if a is None:
            continue
        sheets.append(a)
        blank = [ch for ch, x1, y1, x2, y2 in ALPHABET if np.all(a[y1:y2, x1:x2, :3] == a[y1, x1, :3], axis=-1).all()]
        check(not blank, "%s: glyphs with nothing drawn: %s" % (rel, blank))
        # a glyph must not spill into its neighbour: the column left of each glyph is background
        bg = a[0, 0, :3]
        spill = [ch for ch, x1, y1, x2, y2 in ALPHABET
                 if not np.all(a[y1:y2, x1 - 1, :3] == bg, axis=-1).all()]
        check(not spill, "%s: glyphs touching the column left of their box: %s" % (rel, spill))
    if len(sheets) == 2:
        check(sheets[0].shape == sheets[1].shape and tuple(sheets[0][0, 0, :3]) == tuple(sheets[1][0, 0, :3]),
              "policeoff.png and policeon.png differ in size or background")


def game_over():
    a = size_is("data/go/gameover.png", 800, 600)
    sz = set()
    frames = []
    for k in range(1, 7):
        rel = "data/go/go%d.png" % k
        f = load(rel)
        if f is None:
            continue
        sz.add(f.shape)
        frames.append(f)
        check(223 + f.shape[1] <= 800 and 288 + f.shape[0] <= 600, "%s does not fit at (223, 288)" % rel)
    check(len(sz) == 1, "the six game-over frames differ in size: %s" % sz)
    if len(frames) == 6:
        distinct = len({f.tobytes() for f in frames})
        check(distinct >= 4, "only %d different game-over frames: nothing flickers" % distinct)


def embedded():
    a = size_is("src/resources/welcome.png", 198, 127)
    a = size_is("src/resources/quickref.png", 327, 252)
    rel = "src/resources/toolbar.png"
    a = size_is(rel, 576, 24)
    if a is not None:
        check(tuple(a[0, 0, :3]) == MAGENTA, "%s: pixel (0,0) is not magenta (the mask colour)" % rel)
        empty = [i for i in range(24) if np.mean(~is_key(a[:, i * 24:(i + 1) * 24], MAGENTA)) < 0.05]
        check(not empty, "%s: images %s are empty" % (rel, empty))
        # colours of the five images the editor uses
        for i, want, what in ((1, (0, 1, 0), "green"), (2, (1, 0, 0), "red"), (9, (0, 1, 0), "green")):
            img = a[:, i * 24:(i + 1) * 24, :3].reshape(-1, 3).astype(int)
            img = img[~np.all(img == MAGENTA, axis=-1)]
            dom = int(np.argmax(img.mean(0)))
            check(want[dom] == 1, "%s: image %d is not mostly %s" % (rel, i, what))
        fringe = ~is_key(a, MAGENTA) & (a[..., 0].astype(int) > 200) & (a[..., 2].astype(int) > 200) & \
            (a[..., 1].astype(int) < 80)
        check(not fringe.any(), "%s: %d pixels are magenta-tinted fringe" % (rel, int(fringe.sum())))
    for n in (16, 24, 32, 48, 64, 128, 256):
        for base in ("tamzo", "tamzo-editor"):
            rel = "src/resources/icons/%s-%d.png" % (base, n)
            a = size_is(rel, n, n)
            if a is not None:
                check(a.shape[2] == 4 and a[0, 0, 3] == 0 and a[n // 2, n // 2, 3] == 255,
                      "%s: expected a transparent corner and an opaque middle" % rel)


def backgrounds_main_colours(y1, y2):
    out = {}
    for name in BACKGROUND_NAMES:
        a = load("data/levels/islands/" + name)
        if a is not None:
            out[name] = colour.main_colours(a[y1:y2, 170:786, :3])[0]
    return out


BACKGROUND_NAMES = ("island1.png", "beach.png", "jungle.png", "waterfall.png", "volcano.png", "temple.png")


def capsule_colours(big):
    """Capsule bodies at least dE 25 apart, and from every main colour behind the field."""
    bodies = {n: colour.lab(colour.capsule_body(big, x, y)) for n, (x, y) in CAPSULES.items()}
    names = sorted(bodies)
    close = ["%s/%s %.1f" % (p, q, colour.delta_e(bodies[p], bodies[q]))
             for i, p in enumerate(names) for q in names[i + 1:]
             if colour.delta_e(bodies[p], bodies[q]) < colour.DE_MIN]
    check(not close, "capsule bodies closer than dE %g: %s" % (colour.DE_MIN, close))
    for bg, cols in sorted(backgrounds_main_colours(0, 470).items()):
        near = ["%s %.1f" % (n, float(np.sqrt(((cols - bodies[n]) ** 2).sum(1)).min())) for n in names
                if float(np.sqrt(((cols - bodies[n]) ** 2).sum(1)).min()) < colour.DE_MIN]
        check(not near, "capsules that melt into %s (dE < %g): %s" % (bg, colour.DE_MIN, near))


def wall_colours():
    """Every piece a level puts on a background stands out from its main colours where the wall
    stands (y 50-400) by dE 25 or more."""
    sheet = load("data/levels/bricks/planche1.png")
    if sheet is None:
        return
    cat = {}
    with open(os.path.join(ROOT, "data/levels/bricks/catalogue.txt")) as f:
        for line in f:
            w = line.split()
            cat[w[0]] = tuple(int(v) for v in w[1:5])
    backs = backgrounds_main_colours(50, 400)
    used = {}
    src_dir = os.path.join(ROOT, "data/levels/src")
    for fn in sorted(os.listdir(src_dir)):
        island, pieces = None, set()
        with open(os.path.join(src_dir, fn)) as f:
            for line in f:
                w = line.split("#")[0].split()
                if len(w) >= 2 and w[0] == "island":
                    island = w[1]
                elif len(w) >= 2 and w[0] == "brick" and w[1] in cat:
                    pieces.add(w[1])
        used.setdefault(island, set()).update(pieces)
    for bg, pieces in sorted(used.items()):
        if bg not in backs:
            continue
        near = []
        for p in sorted(pieces):
            d = float(np.sqrt(((backs[bg] - colour.piece_colour(sheet, *cat[p])) ** 2).sum(1)).min())
            if d < colour.DE_MIN:
                near.append("%s %.1f" % (p, d))
        check(not near, "pieces too close to %s's colours behind the wall: %s" % (bg, near))


def main():
    for part in (sprites, sprite_collection, brick_sheets, wall_colours, backgrounds, menus, fonts,
                 game_over, embedded):
        part()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
