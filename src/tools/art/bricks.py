"""The brick sheets planche1..5: one layout, five damage states."""

import math

import cairo
import numpy as np

from .core import (OUTLINE, canvas, ellipse, fill_stroke, keyed, lin_grad, rad_grad, rng, rrect,
                   shade, src)

SHEET_W, SHEET_H = 500, 300

# name, set, material, x1, y1, x2, y2, look
PIECES = [
    ("crate_wood", "crates", "wood", 0, 0, 50, 50, ("crate", "#c98a45")),
    ("crate_wood_x", "crates", "wood", 50, 0, 100, 50, ("crate_x", "#b9783a")),
    ("crate_bananas", "crates", "wood", 100, 0, 150, 50, ("crate_label", "#d49a52")),
    ("crate_metal", "crates", "metal", 150, 0, 200, 50, ("metal", "#9aa3ad")),
    ("crate_metal_bolted", "crates", "metal", 200, 0, 250, 50, ("metal_bolt", "#7f8b96")),
    ("crate_wood_long", "crates", "wood", 250, 0, 350, 50, ("crate_x", "#c48440")),
    ("crate_metal_long", "crates", "metal", 350, 0, 450, 50, ("metal_bolt", "#8c96a0")),
    ("crate_tnt", "crates", "wood", 450, 0, 500, 50, ("tnt", "#c8322a")),
    ("crate_slat", "crates", "wood", 0, 50, 50, 75, ("slat", "#c98a45")),
    ("crate_slat_dark", "crates", "wood", 0, 75, 50, 100, ("slat", "#9c6430")),
    ("crate_metal_half", "crates", "metal", 50, 50, 100, 75, ("metal_half", "#9aa3ad")),
    ("crate_metal_half_dark", "crates", "metal", 50, 75, 100, 100, ("steel", "#48505c")),
    ("crate_bamboo", "crates", "wood", 100, 50, 150, 100, ("bamboo", "#c9b25a")),
    ("crate_steel", "crates", "metal", 150, 50, 200, 100, ("steel", "#48505c")),
    ("crate_plank_long", "crates", "wood", 200, 50, 300, 75, ("slat", "#b9783a")),
    ("crate_girder", "crates", "metal", 200, 75, 300, 100, ("girder", "#c0502a")),
    ("crate_coconuts", "crates", "wood", 300, 50, 350, 100, ("crate_label2", "#c48440")),
    ("crate_gold", "crates", "metal", 350, 50, 400, 100, ("metal_bolt", "#e0b030")),
    ("crate_mystery", "crates", "wood", 400, 50, 450, 100, ("mystery", "#d49a52")),
    ("crate_copper", "crates", "metal", 450, 50, 500, 100, ("metal_x", "#c07a46")),
    ("stone_block", "temple stones", "stone", 0, 100, 50, 150, ("stone", "#a39a88")),
    ("stone_spiral", "temple stones", "stone", 50, 100, 100, 150, ("stone_spiral", "#a8977a")),
    ("stone_mossy", "temple stones", "stone", 100, 100, 150, 150, ("stone_moss", "#8f9478")),
    ("stone_tiki", "temple stones", "stone", 150, 100, 200, 150, ("stone_face", "#9a8a72")),
    ("stone_long", "temple stones", "stone", 200, 100, 300, 150, ("stone", "#b0a590")),
    ("stone_lintel", "temple stones", "stone", 300, 100, 400, 150, ("stone_frieze", "#a8977a")),
    ("stone_idol", "temple stones", "stone", 400, 100, 450, 150, ("stone_gold", "#d8a830")),
    ("stone_dark", "temple stones", "stone", 450, 100, 500, 150, ("steel", "#48505c")),
    ("stone_half", "temple stones", "stone", 0, 150, 50, 175, ("stone", "#a39a88")),
    ("stone_half_mossy", "temple stones", "stone", 0, 175, 50, 200, ("stone_moss", "#8f9478")),
    ("stone_half_red", "temple stones", "stone", 50, 150, 100, 175, ("stone", "#b86a4a")),
    ("stone_half_dark", "temple stones", "stone", 50, 175, 100, 200, ("steel", "#48505c")),
    ("stone_slab", "temple stones", "stone", 100, 150, 200, 175, ("stone", "#b0a590")),
    ("stone_slab_carved", "temple stones", "stone", 100, 175, 200, 200, ("stone_frieze", "#a39a88")),
    ("stone_pillar", "temple stones", "stone", 200, 150, 250, 200, ("stone_pillar", "#b8ad96")),
    ("stone_sun", "temple stones", "stone", 250, 150, 300, 200, ("stone_sun", "#a8977a")),
    ("stone_lava", "temple stones", "stone", 300, 150, 350, 200, ("stone_lava", "#5a4a44")),
    ("stone_jade", "temple stones", "stone", 350, 150, 400, 200, ("stone_spiral", "#4aa37a")),
    ("stone_big", "temple stones", "stone", 400, 150, 500, 200, ("stone_face", "#a39a88")),
]
_BRICK_COLS = [("red", "#e0342c"), ("orange", "#f08a1c"), ("yellow", "#f2d024"), ("lime", "#8ccc2a"),
               ("green", "#2fa84a"), ("teal", "#1fb0a0"), ("sky", "#3a9ae8"), ("purple", "#8a4ad0"),
               ("pink", "#ee5aa8"), ("white", "#eae4d8")]
for i, (nm, col) in enumerate(_BRICK_COLS):
    PIECES.append(("brick_" + nm, "bricks", "brick", i * 50, 200, i * 50 + 50, 225, ("brick", col)))
    PIECES.append(("brick_" + nm + "_dark", "bricks", "brick", i * 50, 225, i * 50 + 50, 250,
                   ("steel", "#48505c") if nm == "white" else ("brick", shade(col, 0.72))))
for i, (nm, col) in enumerate([("red", "#c8482c"), ("ochre", "#d0902c"), ("blue", "#3a6ac8"),
                               ("green", "#3a9a4a"), ("grey", "#8a8a8a")]):
    PIECES.append(("brick_wall_" + nm, "bricks", "brick", i * 50, 250, i * 50 + 50, 300,
                   ("steel", "#48505c") if nm == "grey" else ("wall", col)))
PIECES.append(("brick_wall_long", "bricks", "brick", 250, 250, 350, 300, ("wall", "#c8482c")))
PIECES.append(("brick_wall_long_blue", "bricks", "brick", 350, 250, 450, 300, ("wall", "#3a6ac8")))
PIECES.append(("brick_rainbow", "bricks", "brick", 450, 250, 500, 300, ("rainbow", "#e0342c")))


def _crack_paths(name, w, h, material):
    """Two or three crack lines of a piece, each starting at an edge; damage grows them."""
    R = rng("cracks:" + name)
    paths = []
    for i in range(2 if w * h <= 2500 else 3):
        side = (i * 2 + R.randrange(2)) % 4
        x, y = [(R.uniform(8, w - 8), 0.5), (w - 0.5, R.uniform(6, h - 6)),
                (R.uniform(8, w - 8), h - 0.5), (0.5, R.uniform(6, h - 6))][side]
        a = math.atan2(h / 2 - y, w / 2 - x) + R.uniform(-0.5, 0.5)
        pts = [(x, y)]
        seg = max(w, h) * 0.11
        for _ in range(6):
            a += R.uniform(-0.7, 0.7)
            x = min(w - 1, max(1, x + math.cos(a) * seg))
            y = min(h - 1, max(1, y + math.sin(a) * seg * (h / max(w, h)) ** 0.5))
            pts.append((x, y))
        paths.append(pts)
    return paths


def _shown(paths, d):
    """The part of each crack visible at damage d (1..4)."""
    out = []
    for i, pts in enumerate(paths):
        first = i + 1            # crack i appears at damage i + 1
        if d < first:
            continue
        n = min(len(pts), 2 + int(round((d - first + 1) * 5 / 4.0)))
        out.append(pts[:n])
    return out


# The pieces that never break, one in each size of every set, share one look: a dark steel
# plate in a yellow and black hazard frame with four rivets, whatever the set around it.
STEEL_PIECES = ("crate_steel", "crate_metal_half_dark", "stone_dark", "stone_half_dark",
                "brick_white_dark", "brick_wall_grey")


def _steel(c, w, h, col):
    rrect(c, 0.5, 0.5, w - 1, h - 1, 2.5)
    src(c, "#f0c020")
    c.fill_preserve()
    c.save()
    c.clip()
    for i in range(-h, w + h, 8):
        c.move_to(i, 0)
        c.line_to(i + 4, 0)
        c.line_to(i + 4 - h, h)
        c.line_to(i - h, h)
        c.close_path()
    src(c, "#1a1a1e")
    c.fill()
    c.restore()
    b = 4.0 if h >= 40 else 3.5
    c.rectangle(b, b, w - 2 * b, h - 2 * b)
    c.set_source(lin_grad(0, b, 0, h - b, [(0, shade(col, 1.35)), (0.5, col), (1, shade(col, 0.7))]))
    c.fill_preserve()
    src(c, "#14161a")
    c.set_line_width(1.0)
    c.stroke()
    c.move_to(b + 2, b + 1.5)
    c.line_to(w - b - 2, b + 1.5)
    src(c, shade(col, 1.6))
    c.set_line_width(1.0)
    c.stroke()
    for rx in (b + 3.5, w - b - 3.5):
        for ry in ((b + 3.5, h - b - 3.5) if h >= 40 else (h / 2.0,)):
            ellipse(c, rx, ry, 1.6, 1.6)
            fill_stroke(c, shade(col, 1.5), "#14161a", lw=0.8)
    rrect(c, 0.5, 0.5, w - 1, h - 1, 2.5)
    src(c, "#14161a")
    c.set_line_width(1.2)
    c.stroke()


def _base(c, w, h, look, col, R):
    kind = look
    if kind == "steel":
        _steel(c, w, h, col)
        return
    if kind in ("crate", "crate_x", "crate_label", "crate_label2", "tnt", "mystery"):
        rrect(c, 0.5, 0.5, w - 1, h - 1, 3)
        c.set_source(lin_grad(0, 0, 0, h, [(0, shade(col, 1.25)), (1, shade(col, 0.8))]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(1.5)
        c.stroke()
        # boards
        n = max(2, int(h / 12))
        for i in range(1, n):
            y = i * h / n
            c.move_to(5, y)
            c.line_to(w - 5, y)
        src(c, shade(col, 0.62))
        c.set_line_width(1.0)
        c.stroke()
        for i in range(int(w / 9)):
            gx, gy = R.uniform(7, w - 7), R.uniform(6, h - 6)
            c.move_to(gx, gy)
            c.line_to(gx + R.uniform(3, 8), gy + R.uniform(-0.5, 0.5))
        src(c, shade(col, 0.78))
        c.set_line_width(0.7)
        c.stroke()
        # frame
        c.rectangle(2.5, 2.5, w - 5, h - 5)
        src(c, shade(col, 0.55))
        c.set_line_width(3.0)
        c.stroke()
        c.rectangle(1, 1, w - 2, h - 2)
        src(c, OUTLINE)
        c.set_line_width(1.3)
        c.stroke()
        if kind == "crate_x":
            c.move_to(5, 5)
            c.line_to(w - 5, h - 5)
            c.move_to(w - 5, 5)
            c.line_to(5, h - 5)
            src(c, OUTLINE)
            c.set_line_width(5.4)
            c.stroke()
            c.move_to(5, 5)
            c.line_to(w - 5, h - 5)
            c.move_to(w - 5, 5)
            c.line_to(5, h - 5)
            src(c, shade(col, 1.1))
            c.set_line_width(3.4)
            c.stroke()
        for nx, ny in ((5, 5), (w - 5, 5), (5, h - 5), (w - 5, h - 5)):
            ellipse(c, nx, ny, 1.3, 1.3)
            src(c, "#3a3a3a")
            c.fill()
        if kind == "crate_label":
            rrect(c, w / 2 - 12, h / 2 - 8, 24, 16, 3)
            fill_stroke(c, "#f4e6b8", "#6a4a1c", lw=1)
            for i in range(3):
                c.move_to(w / 2 - 8 + i * 2, h / 2 - 4 + i)
                c.curve_to(w / 2 - 4, h / 2 + 6, w / 2 + 4, h / 2 + 6, w / 2 + 9, h / 2 - 1 + i)
            src(c, "#e8b812")
            c.set_line_width(2.0)
            c.stroke()
        if kind == "crate_label2":
            for i, (dx, dy) in enumerate(((-6, 2), (6, 2), (0, -6))):
                ellipse(c, w / 2 + dx, h / 2 + dy, 6, 6)
                fill_stroke(c, "#7a4a22", "#3a2008", lw=1.1)
                ellipse(c, w / 2 + dx - 1, h / 2 + dy - 1.5, 1, 1)
                src(c, "#2a1406")
                c.fill()
        if kind == "tnt":
            rrect(c, 6, h / 2 - 9, w - 12, 18, 3)
            fill_stroke(c, "#f4e6b8", OUTLINE, lw=1.2)
            from .core import outlined_text
            outlined_text(c, "TNT", w / 2, h / 2 + 5.5, 14, "#d8201a", line="#3a0a04", lw=1.6,
                          align="center")
        if kind == "mystery":
            from .core import outlined_text
            outlined_text(c, "?", w / 2, h / 2 + 9, 26, "#ffe34a", line="#4a1e04", lw=3,
                          align="center")
        return
    if kind == "slat":
        rrect(c, 0.5, 0.5, w - 1, h - 1, 3)
        c.set_source(lin_grad(0, 0, 0, h, [(0, shade(col, 1.3)), (0.5, col), (1, shade(col, 0.7))]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(1.5)
        c.stroke()
        c.move_to(3, h / 2)
        c.line_to(w - 3, h / 2)
        src(c, shade(col, 0.6))
        c.set_line_width(1)
        c.stroke()
        for nx in (5, w - 5):
            for ny in (h / 4 + 1, 3 * h / 4 - 1):
                ellipse(c, nx, ny, 1.2, 1.2)
                src(c, "#3a3a3a")
                c.fill()
        return
    if kind == "bamboo":
        rrect(c, 0.5, 0.5, w - 1, h - 1, 3)
        fill_stroke(c, shade(col, 0.6), lw=1.5)
        n = 5
        for i in range(n):
            x0 = 2 + i * (w - 4) / n
            rrect(c, x0 + 0.5, 2, (w - 4) / n - 1, h - 4, 3)
            c.set_source(lin_grad(x0, 0, x0 + (w - 4) / n, 0,
                                  [(0, shade(col, 0.75)), (0.4, shade(col, 1.3)), (1, shade(col, 0.7))]))
            c.fill_preserve()
            src(c, "#5a4a14")
            c.set_line_width(1)
            c.stroke()
            for ny in (h * 0.33 + i * 2 % 5, h * 0.7 - i % 3):
                c.move_to(x0 + 1, ny)
                c.line_to(x0 + (w - 4) / n - 1, ny)
            src(c, "#6a5a1c")
            c.set_line_width(1.2)
            c.stroke()
        for yy in (h * 0.2, h * 0.8):
            c.rectangle(1, yy - 2, w - 2, 4)
            fill_stroke(c, "#8a6a2a", OUTLINE, lw=1)
        return
    if kind in ("metal", "metal_bolt", "metal_half", "metal_x", "girder"):
        rrect(c, 0.5, 0.5, w - 1, h - 1, 4)
        c.set_source(lin_grad(0, 0, w * 0.3, h, [(0, shade(col, 1.45)), (0.5, col), (1, shade(col, 0.6))]))
        c.fill_preserve()
        src(c, "#1e2228")
        c.set_line_width(1.6)
        c.stroke()
        rrect(c, 4, 4, w - 8, h - 8, 2)
        src(c, shade(col, 0.7))
        c.set_line_width(1.2)
        c.stroke()
        if kind == "metal_x":
            c.move_to(6, 6)
            c.line_to(w - 6, h - 6)
            c.move_to(w - 6, 6)
            c.line_to(6, h - 6)
            src(c, shade(col, 0.55))
            c.set_line_width(4)
            c.stroke()
            c.move_to(6, 5)
            c.line_to(w - 6, h - 7)
            c.move_to(w - 6, 5)
            c.line_to(6, h - 7)
            src(c, shade(col, 1.4))
            c.set_line_width(1.2)
            c.stroke()
        if kind == "metal":
            for i in range(3):
                yy = h * (i + 1) / 4
                c.move_to(7, yy)
                c.line_to(w - 7, yy)
            src(c, shade(col, 0.72))
            c.set_line_width(1.4)
            c.stroke()
        if kind == "girder":
            for i in range(int(w / 14)):
                x0 = 4 + i * 14
                c.move_to(x0, h - 4)
                c.line_to(x0 + 7, 4)
                c.line_to(x0 + 14, h - 4)
            src(c, shade(col, 0.6))
            c.set_line_width(2)
            c.stroke()
        bolts = [(4.5, 4.5), (w - 4.5, 4.5), (4.5, h - 4.5), (w - 4.5, h - 4.5)]
        if kind == "metal_bolt":
            bolts += [(w / 2, 4.5), (w / 2, h - 4.5), (4.5, h / 2), (w - 4.5, h / 2)]
        for bx, by in bolts:
            ellipse(c, bx, by, 1.9, 1.9)
            c.set_source(rad_grad(bx - 0.6, by - 0.6, 0.1, 2.2, [(0, "#ffffff"), (1, shade(col, 0.5))]))
            c.fill_preserve()
            src(c, "#1e2228")
            c.set_line_width(0.7)
            c.stroke()
        ellipse(c, w * 0.3, h * 0.25, w * 0.15, h * 0.07)
        src(c, "#ffffff", 0.8)
        c.fill()
        return
    if kind.startswith("stone"):
        rrect(c, 0.5, 0.5, w - 1, h - 1, 5)
        c.set_source(lin_grad(0, 0, w * 0.2, h, [(0, shade(col, 1.3)), (0.6, col), (1, shade(col, 0.65))]))
        c.fill_preserve()
        src(c, "#2e2a24")
        c.set_line_width(1.6)
        c.stroke()
        for i in range(int(w * h / 120)):
            x, y = R.uniform(4, w - 4), R.uniform(4, h - 4)
            ellipse(c, x, y, R.uniform(0.6, 1.6), R.uniform(0.5, 1.2))
            src(c, shade(col, R.choice((0.8, 0.85, 1.15))))
            c.fill()
        rrect(c, 3, 3, w - 6, h - 6, 4)
        src(c, shade(col, 1.3))
        c.set_line_width(1.0)
        c.stroke()
        cx, cy = w / 2, h / 2
        if kind == "stone_spiral":
            c.move_to(cx, cy)
            for i in range(1, 60):
                a = i * 0.32
                r = 0.28 * i * min(w, h) / 50
                c.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
            src(c, shade(col, 0.55))
            c.set_line_width(2.2)
            c.stroke()
        if kind == "stone_moss":
            for i in range(7):
                x = R.uniform(3, w - 3)
                ellipse(c, x, R.uniform(2, 7), R.uniform(3, 7), R.uniform(2, 4))
                fill_stroke(c, "#5aa83a", "#2f6a1e", lw=0.8)
        if kind == "stone_face":
            s = min(w, h) / 50.0
            for side in (-1, 1):
                rrect(c, cx + side * 10 * s - 5 * s, cy - 12 * s, 10 * s, 7 * s, 2)
                fill_stroke(c, shade(col, 0.45), "#2e2a24", lw=1)
            rrect(c, cx - 3 * s, cy - 6 * s, 6 * s, 9 * s, 2)
            fill_stroke(c, shade(col, 0.8), "#2e2a24", lw=1)
            rrect(c, cx - 13 * s, cy + 6 * s, 26 * s, 7 * s, 3)
            fill_stroke(c, shade(col, 0.45), "#2e2a24", lw=1)
            for i in range(5):
                c.move_to(cx - 10 * s + i * 5 * s, cy + 6 * s)
                c.line_to(cx - 10 * s + i * 5 * s, cy + 13 * s)
            src(c, shade(col, 1.2))
            c.set_line_width(1)
            c.stroke()
        if kind == "stone_frieze":
            c.move_to(6, cy + h * 0.18)
            n = int((w - 12) / 10)
            for i in range(n):
                c.line_to(6 + (i + 0.5) * (w - 12) / n, cy - h * 0.18)
                c.line_to(6 + (i + 1) * (w - 12) / n, cy + h * 0.18)
            src(c, shade(col, 0.55))
            c.set_line_width(2.4)
            c.stroke()
            for i in range(n):
                ellipse(c, 6 + (i + 0.5) * (w - 12) / n, cy + h * 0.1, 1.4, 1.4)
            src(c, shade(col, 0.6))
            c.fill()
        if kind == "stone_gold":
            ellipse(c, cx, cy, 14, 14)
            c.set_source(rad_grad(cx - 4, cy - 4, 1, 16, [(0, "#fff4a0"), (0.6, "#e8b020"), (1, "#9a6a08")]))
            c.fill_preserve()
            src(c, "#4a3004")
            c.set_line_width(1.4)
            c.stroke()
            for side in (-1, 1):
                ellipse(c, cx + side * 5, cy - 3, 2, 2.5)
                src(c, "#4a3004")
                c.fill()
            c.move_to(cx - 5, cy + 5)
            c.curve_to(cx - 2, cy + 8, cx + 2, cy + 8, cx + 5, cy + 5)
            src(c, "#4a3004")
            c.set_line_width(1.4)
            c.stroke()
        if kind == "stone_pillar":
            for i in range(4):
                x0 = 8 + i * (w - 16) / 3
                c.move_to(x0, 8)
                c.line_to(x0, h - 8)
            src(c, shade(col, 0.65))
            c.set_line_width(2.4)
            c.stroke()
            for yy in (6, h - 6):
                c.rectangle(3, yy - 2.5, w - 6, 5)
                fill_stroke(c, shade(col, 1.15), "#2e2a24", lw=1)
        if kind == "stone_sun":
            for i in range(12):
                a = i * math.pi / 6
                c.move_to(cx + math.cos(a) * 9, cy + math.sin(a) * 9)
                c.line_to(cx + math.cos(a) * 18, cy + math.sin(a) * 18)
            src(c, "#d88a20")
            c.set_line_width(2.6)
            c.stroke()
            ellipse(c, cx, cy, 8, 8)
            fill_stroke(c, "#f0b030", "#6a3a08", lw=1.2)
        if kind == "stone_lava":
            for i in range(5):
                x, y = R.uniform(8, w - 8), R.uniform(8, h - 8)
                c.move_to(x, y)
                for _ in range(3):
                    x += R.uniform(-9, 9)
                    y += R.uniform(-9, 9)
                    c.line_to(min(w - 4, max(4, x)), min(h - 4, max(4, y)))
            src(c, "#ff7a1a")
            c.set_line_width(2.2)
            c.stroke()
        return
    if kind == "brick":
        rrect(c, 0.5, 0.5, w - 1, h - 1, 4)
        c.set_source(lin_grad(0, 0, 0, h, [(0, shade(col, 1.5)), (0.35, shade(col, 1.1)),
                                           (0.7, col), (1, shade(col, 0.6))]))
        c.fill_preserve()
        src(c, "#1e1610")
        c.set_line_width(1.5)
        c.stroke()
        rrect(c, 4, 3, w - 8, h * 0.28, 3)
        src(c, "#ffffff", 0.55)
        c.fill()
        return
    if kind in ("wall", "rainbow"):
        c.rectangle(0, 0, w, h)
        src(c, "#d8ccb0")
        c.fill()
        rows = 4
        bh = h / rows
        cols = ["#e0342c", "#f08a1c", "#f2d024", "#2fa84a", "#3a9ae8", "#8a4ad0"]
        for r in range(rows):
            off = 0 if r % 2 == 0 else -w / 4 / (w / 50)
            bw = 25.0
            x = off
            j = 0
            while x < w:
                cc = col if kind == "wall" else cols[(r + j) % len(cols)]
                cc = shade(cc, (0.9, 1.05, 0.95, 1.1)[(r * 3 + j) % 4])
                rrect(c, max(0.5, x + 0.8), r * bh + 0.8, min(w - 0.5, x + bw - 0.8) - max(0.5, x + 0.8),
                      bh - 1.6, 1.5)
                c.set_source(lin_grad(0, r * bh, 0, (r + 1) * bh, [(0, shade(cc, 1.3)), (1, shade(cc, 0.75))]))
                c.fill()
                x += bw
                j += 1
        c.rectangle(0.75, 0.75, w - 1.5, h - 1.5)
        src(c, "#2e2218")
        c.set_line_width(1.5)
        c.stroke()
        return
    raise ValueError(kind)


def _damage(c, w, h, material, col, cracks, d, R):
    if d == 0:
        return
    dark = "#2a1a0c" if material == "wood" else "#1e1e22"
    if material == "metal":
        # dents and scratches; rust creeps in
        for i in range(d * 2):
            x, y = R.uniform(6, w - 6), R.uniform(6, h - 6)
            rx = R.uniform(2.5, 4.5)
            ellipse(c, x, y, rx, rx * 0.8)
            src(c, shade(col, 0.5))
            c.fill()
            c.arc(x, y, rx, math.pi * 0.1, math.pi * 0.9)
            src(c, shade(col, 1.5))
            c.set_line_width(1)
            c.stroke()
        for i in range(d):
            x, y = R.uniform(4, w - 10), R.uniform(4, h - 4)
            c.move_to(x, y)
            c.line_to(x + R.uniform(5, 12), y + R.uniform(-4, 4))
            src(c, "#f4f4f8")
            c.set_line_width(0.8)
            c.stroke()
        if d >= 2:
            for i in range(d * 2 - 2):
                ellipse(c, R.uniform(3, w - 3), R.uniform(3, h - 3), R.uniform(2, 5), R.uniform(1.5, 3))
                src(c, "#a0522a" if i % 2 else "#c0702a")
                c.fill()
    shown = _shown(cracks, d) if (material != "metal" or d >= 3) else []
    if material == "metal":
        shown = [p[:3 + (d - 3) * 2] for p in shown[:1]]
    for pts in shown:
        for col, lw in (("#f2e2c0" if material == "wood" else "#e0ddd0", 3.0), (dark, 1.6)):
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
            src(c, col, 0.9 if lw > 2 else 1.0)
            c.set_line_width(lw if d < 4 else lw + 0.6)
            c.stroke()
    if material == "wood" and d >= 2:
        # splinters sticking out of the cracks
        for pts in shown:
            x, y = pts[len(pts) // 2]
            a = R.uniform(0, 2 * math.pi)
            c.move_to(x, y)
            c.line_to(x + math.cos(a) * 7, y + math.sin(a) * 7)
            c.line_to(x + math.cos(a + 0.35) * 4, y + math.sin(a + 0.35) * 4)
            c.close_path()
            fill_stroke(c, "#f0c890", "#4a2a10", lw=0.8)
    if d >= 3:
        # chipped-off corners: holes to the key colour
        c.save()
        c.set_operator(0)  # CLEAR
        nchips = d - 1
        corners = [(0, 0), (w, 0), (w, h), (0, h)]
        for i in range(nchips):
            x, y = corners[R.randrange(4)]
            sz = R.uniform(4, 6 + 2 * d)
            sx = 1 if x == 0 else -1
            sy = 1 if y == 0 else -1
            c.move_to(x - sx, y - sy)
            c.line_to(x + sx * sz, y - sy)
            c.line_to(x + sx * sz * R.uniform(0.2, 0.6), y + sy * sz * R.uniform(0.3, 0.6))
            c.line_to(x - sx, y + sy * sz)
            c.close_path()
            c.fill()
        c.restore()
    if d >= 4:
        # soot: nearly broken
        for i in range(3):
            ellipse(c, R.uniform(5, w - 5), R.uniform(5, h - 5), R.uniform(3, 6), R.uniform(2, 4))
            src(c, "#000000", 0.2)
            c.fill()


def piece_picture(p, d):
    name, _set, material, x1, y1, x2, y2, (look, col) = p
    w, h = x2 - x1, y2 - y1
    s, c = canvas(w, h)
    R = rng("piece:" + name)
    _base(c, w, h, look, col, R)
    if look != "steel":   # steel never takes a hit
        cracks = _crack_paths(name, w, h, material)
        R2 = rng("damage:%s:%d" % (name, d))
        _damage(c, w, h, material, col, cracks, d, R2)
    _shadow_rim(c, w, h)
    return s


def _shadow_rim(c, w, h):
    """Depth baked into every piece: its lower and right edges darken, as if lit from the upper
    left (only over the piece's own pixels)."""
    c.save()
    c.set_operator(cairo.OPERATOR_ATOP)
    c.set_source(lin_grad(w - 4, 0, w, 0, [(0, (0, 0, 0)), (1, (0, 0, 0))]))
    for (x0, y0, x1, y1, rect) in ((w - 4.0, 0, w, 0, (w - 4.0, 0, 4.0, h)),
                                   (0, h - 4.0, 0, h, (0, h - 4.0, w, 4.0))):
        g = cairo.LinearGradient(x0, y0, x1, y1)
        g.add_color_stop_rgba(0, 0.05, 0.03, 0.02, 0.0)
        g.add_color_stop_rgba(1, 0.05, 0.03, 0.02, 0.55)
        c.set_source(g)
        c.rectangle(*rect)
        c.fill()
    c.restore()


def sheet(d):
    out = np.zeros((SHEET_H, SHEET_W, 3), np.uint8)
    out[...] = (0, 0, 255)
    for p in PIECES:
        x1, y1, x2, y2 = p[3:7]
        out[y1:y2, x1:x2] = keyed(piece_picture(p, d))
    return out


def catalogue_text():
    return "".join("%s %d %d %d %d\n" % (p[0], p[3], p[4], p[5], p[6]) for p in PIECES)


def catalogue_doc():
    lines = [
        "# Brick catalogue",
        "",
        "The five brick sheets `data/levels/bricks/planche1.png` ... `planche5.png` share one layout",
        "(500 x 300, pieces on a 50 x 50 grid): sheet 1 shows a piece intact, sheets 2 to 5 show it",
        "after 1 to 4 hits (cracks grow, splinters and chipped corners appear; metal dents and rusts).",
        "A brick cell of a level names its piece by the rectangle below (`sourceX`, `sourceY`,",
        "`sourceX2`, `sourceY2`, right and bottom exclusive). The same list, one piece per line",
        "(`name x1 y1 x2 y2`), is `data/levels/bricks/catalogue.txt`, which the level tool reads.",
        "Both files are written by `src/tools/gen_pictures.py`.",
        "",
        "Pieces come in three visual sets, the names used in the BRICKSET list: **crates** (wooden",
        "and metal boxes), **temple stones** (carved stone blocks) and **bricks** (glossy coloured",
        "bricks and small brick walls). Pieces of 100 x 50 or 100 x 25 are placed in the editor",
        "with a block width of 100; pieces of 50 x 25 with a block height of 25 (grid origin Y",
        "at 0, so rows 50, 75, 150, 175, 200, 225 ... are reached).",
        "",
        "The pieces the levels use as unbreakable (resistance 999) share one look in every set: a",
        "dark steel plate in a yellow and black hazard frame with rivets, never damaged on the",
        "later sheets: " + ", ".join("`%s`" % n for n in STEEL_PIECES) + ".",
        "Every piece has a dark lower-right rim baked in, as if lit from the upper left.",
        "",
    ]
    for setname in ("crates", "temple stones", "bricks"):
        lines.append("## " + setname)
        lines.append("")
        lines.append("| name | material | sourceX | sourceY | sourceX2 | sourceY2 | size |")
        lines.append("|---|---|---|---|---|---|---|")
        for p in PIECES:
            if p[1] == setname:
                lines.append("| `%s` | %s | %d | %d | %d | %d | %d x %d |" % (
                    p[0], p[2], p[3], p[4], p[5], p[6], p[5] - p[3], p[6] - p[4]))
        lines.append("")
    return "\n".join(lines)
