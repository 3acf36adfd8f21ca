"""Full-screen pictures: level backgrounds with the score panel, grass, shutter, menus, end screens."""

import math

import numpy as np

from .core import (OUTLINE, FONT_SANS, FONT_COND, canvas, ellipse, fill_stroke, keyed,
                   lin_grad, rad_grad, rng, rrect, shade, src, mix, outlined_text, fit_size, text_path, text_width,
                   opaque)
from .monkeys import monkey

LEAF = "#2f9a3a"
LEAF_D = "#1c6a26"


# ---- scenery pieces -----------------------------------------------------------------------------

def sky(c, x0, y0, w, h, top, bottom):
    c.rectangle(x0, y0, w, h)
    c.set_source(lin_grad(0, y0, 0, y0 + h, [(0, top), (1, bottom)]))
    c.fill()


def cloud(c, x, y, s, col="#ffffff"):
    for dx, dy, r in ((-18, 4, 12), (0, -4, 16), (18, 3, 12), (34, 6, 9), (-32, 7, 8)):
        ellipse(c, x + dx * s, y + dy * s, r * s, r * s * 0.85)
    src(c, col)
    c.fill()


def frond(c, x, y, ang, ln, col=LEAF):
    c.save()
    c.translate(x, y)
    c.rotate(ang)
    c.move_to(0, 0)
    c.curve_to(ln * 0.3, -ln * 0.22, ln * 0.7, -ln * 0.18, ln, ln * 0.12)
    c.curve_to(ln * 0.7, ln * 0.02, ln * 0.3, ln * 0.05, 0, 0)
    fill_stroke(c, col, shade(col, 0.55), lw=1.5)
    # leaflets
    src(c, shade(col, 0.6))
    c.set_line_width(1.2)
    for i in range(1, 8):
        t = i / 8.0
        px, py = ln * t, -ln * 0.16 * math.sin(math.pi * t) + ln * 0.1 * t * t
        c.move_to(px, py)
        c.line_to(px + ln * 0.06, py + ln * 0.12)
    c.stroke()
    c.restore()


def palm(c, x, y, h, lean=0.2, s=1.0, col=LEAF):
    tx, ty = x + lean * h, y - h
    c.move_to(x - 7 * s, y)
    c.curve_to(x - 6 * s, y - h * 0.5, tx - 6 * s + lean * 10, ty + h * 0.3, tx - 3 * s, ty)
    c.line_to(tx + 3 * s, ty)
    c.curve_to(tx + 6 * s + lean * 10, ty + h * 0.3, x + 6 * s, y - h * 0.5, x + 7 * s, y)
    c.close_path()
    c.set_source(lin_grad(x - 7 * s, 0, x + 7 * s, 0, [(0, "#7a5026"), (0.5, "#b58048"), (1, "#6a4420")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.5)
    c.stroke()
    for i in range(1, 9):
        t = i / 9.0
        px = x + (tx - x) * t * t
        py = y - h * t
        c.move_to(px - 6 * s, py)
        c.line_to(px + 6 * s, py + 2 * s)
    src(c, "#5a3818")
    c.set_line_width(1.2)
    c.stroke()
    for a, l in ((-2.9, 60), (-2.3, 55), (-1.6, 45), (-0.9, 55), (-0.25, 62), (0.35, 50), (2.6, 50)):
        frond(c, tx, ty, a, l * s, col)
    for dx in (-5, 2, 7):
        ellipse(c, tx + dx * s, ty + 5 * s, 4 * s, 4 * s)
        fill_stroke(c, "#6a4a22", lw=1)


def bush(c, x, y, s, col=LEAF):
    for dx, dy, r in ((-20, 0, 16), (0, -10, 20), (22, -2, 15), (10, 6, 14), (-8, 8, 13)):
        ellipse(c, x + dx * s, y + dy * s, r * s, r * s * 0.8)
        fill_stroke(c, shade(col, 0.9 + 0.1 * ((dx // 5) % 3)), shade(col, 0.55), lw=1.5)


def jungle_leaves(c, x, y, s, R, col=LEAF):
    for i in range(6):
        frond(c, x + R.uniform(-20, 20) * s, y + R.uniform(-10, 10) * s, R.uniform(0, 2 * math.pi),
              R.uniform(40, 70) * s, shade(col, R.uniform(0.75, 1.15)))


def sea(c, y, top, bottom, x0=0, x1=800, y1=600, R=None):
    c.rectangle(x0, y, x1 - x0, y1 - y)
    c.set_source(lin_grad(0, y, 0, y1, [(0, top), (1, bottom)]))
    c.fill()
    if R:
        src(c, "#ffffff", 0.6)
        c.set_line_width(1.5)
        for i in range(40):
            wx, wy = R.uniform(x0, x1), R.uniform(y + 5, y1)
            c.move_to(wx, wy)
            c.curve_to(wx + 4, wy - 3, wx + 8, wy - 3, wx + 12, wy)
            c.stroke()


def hill(c, pts, col, line=None):
    c.move_to(*pts[0])
    for i in range(1, len(pts) - 1, 2):
        c.curve_to(pts[i][0], pts[i][1], pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
    c.line_to(pts[-1][0], 600)
    c.line_to(pts[0][0], 600)
    c.close_path()
    fill_stroke(c, col, line or shade(col, 0.6), lw=2)


def sun(c, x, y, r, col="#fff08a"):
    ellipse(c, x, y, r * 1.6, r * 1.6)
    c.set_source(rad_grad(x, y, r, r * 1.6, [(0, col, 0.6), (1, col, 0.0)]))
    c.fill()
    ellipse(c, x, y, r, r)
    fill_stroke(c, col, "#f0b030", lw=2)


# ---- the score panel, shared by every level background ----------------------------------------

PANEL_SLOTS = [("score", 213), ("lives", 300), ("clock", 389), ("level", 480)]


def panel_icon(c, kind, x, y):
    if kind == "score":
        c.move_to(x, y - 13)
        for i in range(1, 10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 13 if i % 2 == 0 else 5.5
            c.line_to(x + math.cos(a) * r, y + math.sin(a) * r)
        c.close_path()
        c.set_source(rad_grad(x - 3, y - 4, 1, 14, [(0, "#fff7a0"), (1, "#f0a010")]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(2)
        c.stroke()
    elif kind == "lives":
        c.move_to(x, y + 11)
        c.curve_to(x - 17, y - 1, x - 9, y - 15, x, y - 6)
        c.curve_to(x + 9, y - 15, x + 17, y - 1, x, y + 11)
        c.set_source(rad_grad(x - 4, y - 5, 1, 16, [(0, "#ff9a9a"), (1, "#c8102a")]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(2)
        c.stroke()
        ellipse(c, x - 5, y - 4, 3, 2)
        src(c, "#ffffff")
        c.fill()
    elif kind == "clock":
        ellipse(c, x, y, 12, 12)
        fill_stroke(c, "#fffaf0", OUTLINE, lw=2.5)
        for i in range(12):
            a = i * math.pi / 6
            c.move_to(x + math.cos(a) * 9, y + math.sin(a) * 9)
            c.line_to(x + math.cos(a) * 10.5, y + math.sin(a) * 10.5)
        src(c, OUTLINE)
        c.set_line_width(1.2)
        c.stroke()
        c.move_to(x, y)
        c.line_to(x, y - 8)
        c.move_to(x, y)
        c.line_to(x + 6, y + 2)
        c.set_line_width(2)
        c.stroke()
        c.rectangle(x - 3, y - 16, 6, 3)
        fill_stroke(c, "#d8a030", OUTLINE, lw=1.2)
    elif kind == "level":
        c.move_to(x - 7, y + 13)
        c.line_to(x - 7, y - 13)
        src(c, OUTLINE)
        c.set_line_width(3)
        c.stroke()
        c.move_to(x - 6, y - 12)
        c.curve_to(x, y - 15, x + 4, y - 8, x + 12, y - 11)
        c.line_to(x + 12, y - 1)
        c.curve_to(x + 4, y + 2, x, y - 5, x - 6, y - 2)
        c.close_path()
        fill_stroke(c, "#ff5a2a", OUTLINE, lw=1.8)


def panel(c, tint="#a8703a"):
    # bamboo-framed wooden board, x 0..170
    c.rectangle(0, 0, 170, 600)
    c.set_source(lin_grad(0, 0, 170, 0, [(0, shade(tint, 0.8)), (0.5, tint), (1, shade(tint, 0.75))]))
    c.fill()
    R = rng("panel-grain")
    src(c, shade(tint, 0.7))
    c.set_line_width(1.0)
    for i in range(60):
        x = R.uniform(4, 160)
        y = R.uniform(0, 600)
        c.move_to(x, y)
        c.curve_to(x + 2, y + 10, x - 2, y + 20, x + R.uniform(-2, 2), y + 30)
    c.stroke()
    for i in range(1, 6):
        c.move_to(i * 170 / 6, 0)
        c.line_to(i * 170 / 6, 600)
    src(c, shade(tint, 0.6))
    c.set_line_width(1.5)
    c.stroke()
    # bamboo pole at the right edge of the panel
    bamboo_pole(c, 160, 0, 12, 600)
    # title leaf plaque
    rrect(c, 14, 14, 136, 56, 14)
    c.set_source(lin_grad(0, 14, 0, 70, [(0, "#5ac84a"), (1, "#2a8a2a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2.5)
    c.stroke()
    outlined_text(c, "TAMZO", 82, 55, 30, "#ffe34a", line="#4a1e04", lw=4, face=FONT_SANS,
                  align="center")
    # the panel monkey's window (the monkey stands in (51, 98)-(132, 179))
    rrect(c, 43, 90, 97, 97, 16)
    fill_stroke(c, "#6a4420", OUTLINE, lw=2.5)
    c.save()
    rrect(c, 49, 96, 85, 85, 12)
    c.clip()
    sky(c, 49, 96, 85, 85, "#8fd8ff", "#e8f8ff")
    cloud(c, 75, 120, 0.45)
    hill(c, [(40, 165), (70, 150), (95, 160), (120, 145), (140, 160)], "#5cc24a")
    c.restore()
    rrect(c, 49, 96, 85, 85, 12)
    src(c, OUTLINE)
    c.set_line_width(2)
    c.stroke()
    c.rectangle(44, 173, 95, 9)
    fill_stroke(c, "#8a5a2a", OUTLINE, lw=2)
    # the four counters
    for kind, top in PANEL_SLOTS:
        cy = top + 6.5
        rrect(c, 8, cy - 22, 150, 44, 12)
        c.set_source(lin_grad(0, cy - 22, 0, cy + 22, [(0, shade(tint, 1.2)), (1, shade(tint, 0.7))]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(2)
        c.stroke()
        rrect(c, 50, top - 6, 86, 25, 6)
        c.set_source(lin_grad(0, top - 6, 0, top + 19, [(0, "#1e120a"), (1, "#3e2612")]))
        c.fill_preserve()
        src(c, "#f0c890")
        c.set_line_width(1.2)
        c.stroke()
        panel_icon(c, kind, 28, cy)


def bamboo_pole(c, x, y, w, h):
    c.rectangle(x, y, w, h)
    c.set_source(lin_grad(x, 0, x + w, 0, [(0, "#8a8a2a"), (0.35, "#e0d870"), (1, "#6a6a1a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.5)
    c.stroke()
    for yy in range(int(y) + 40, int(y + h), 70):
        c.rectangle(x - 1, yy, w + 2, 4)
        fill_stroke(c, "#8a8a2a", OUTLINE, lw=1.2)


def ground(c, col="#c8a060"):
    # the strip the monkeys walk over; the grass picture covers its top
    c.move_to(160, 575)
    c.curve_to(400, 565, 600, 580, 800, 570)
    c.line_to(800, 600)
    c.line_to(160, 600)
    c.close_path()
    fill_stroke(c, col, shade(col, 0.6), lw=2)


# ---- level backgrounds -------------------------------------------------------------------------

def field_island(c, R):
    sky(c, 170, 0, 630, 600, "#59b8f0", "#d8f4ff")
    sun(c, 700, 80, 34)
    for x, y, s in ((300, 90, 1.0), (520, 150, 0.8), (720, 220, 0.6), (240, 260, 0.7)):
        cloud(c, x, y, s)
    sea(c, 380, "#3ac0d8", "#1a8ab8", 170, 800, 600, R)
    # the island
    c.move_to(330, 410)
    c.curve_to(380, 330, 560, 320, 640, 410)
    c.close_path()
    fill_stroke(c, "#4ab03a", "#2a6a1e", lw=2)
    c.move_to(300, 412)
    c.curve_to(400, 398, 580, 398, 670, 412)
    c.curve_to(560, 424, 400, 424, 300, 412)
    fill_stroke(c, "#f4dc94", "#b8984a", lw=1.5)
    palm(c, 440, 380, 120, 0.15, 0.8)
    palm(c, 520, 375, 100, -0.25, 0.7)
    # beach in front
    c.move_to(170, 520)
    c.curve_to(350, 480, 600, 500, 800, 470)
    c.line_to(800, 600)
    c.line_to(170, 600)
    c.close_path()
    fill_stroke(c, "#f4dc94", "#c8a860", lw=2)
    palm(c, 205, 560, 300, 0.25, 1.3)
    palm(c, 770, 540, 260, -0.3, 1.1)
    bush(c, 300, 540, 1.2)
    bush(c, 690, 520, 1.0)


def field_beach(c, R):
    sky(c, 170, 0, 630, 600, "#7fd0ff", "#fff0c8")
    sun(c, 320, 110, 40, "#fff4a0")
    for x, y, s in ((560, 70, 1.1), (700, 170, 0.7), (260, 230, 0.6)):
        cloud(c, x, y, s)
    sea(c, 330, "#48d0e0", "#2a98c8", 170, 800, 600, R)
    for i in range(4):
        y = 430 + i * 22
        c.move_to(170, y)
        for x in range(170, 801, 40):
            c.curve_to(x + 10, y - 6, x + 30, y - 6, x + 40, y)
        src(c, "#ffffff", 0.8)
        c.set_line_width(2)
        c.stroke()
    c.move_to(170, 470)
    c.curve_to(400, 520, 600, 450, 800, 500)
    c.line_to(800, 600)
    c.line_to(170, 600)
    c.close_path()
    fill_stroke(c, "#f8e0a0", "#c8a860", lw=2)
    for i in range(12):
        x, y = R.uniform(200, 780), R.uniform(520, 590)
        ellipse(c, x, y, 3, 2)
        fill_stroke(c, "#f8b0a0", "#a86a5a", lw=1)
    palm(c, 740, 560, 330, -0.35, 1.3)
    palm(c, 230, 540, 220, 0.2, 1.0)
    # beach ball and umbrella for a holiday feel
    c.move_to(560, 540)
    c.line_to(566, 420)
    src(c, "#6a4a22")
    c.set_line_width(3)
    c.stroke()
    for i in range(6):
        a0, a1 = math.pi + i * math.pi / 6, math.pi + (i + 1) * math.pi / 6
        c.move_to(566, 420)
        c.arc(566, 430, 60, a0, a1)
        c.close_path()
        fill_stroke(c, "#f04a3a" if i % 2 else "#ffffff", OUTLINE, lw=1.5)


def field_jungle(c, R):
    sky(c, 170, 0, 630, 600, "#a8e8a0", "#e8ffd0")
    for i in range(9):
        x = 170 + i * 80 + R.uniform(-20, 20)
        c.rectangle(x, 0, 26, 600)
        c.set_source(lin_grad(x, 0, x + 26, 0, [(0, "#4a7a3a"), (0.5, "#6a9a4a"), (1, "#3a6a2a")]))
        c.fill()
    for layer, col in enumerate(("#7ac860", "#4ab03a", "#2f9a3a")):
        for i in range(10):
            bush(c, 170 + i * 70 + R.uniform(-20, 20), 420 + layer * 50 + R.uniform(-15, 15),
                 1.0 + 0.3 * layer, col)
    for i in range(7):
        x = 190 + i * 95
        c.move_to(x, 0)
        c.curve_to(x + 20, 100, x - 20, 200, x + R.uniform(-10, 10), 250 + R.uniform(0, 80))
        src(c, "#2a6a1e")
        c.set_line_width(3)
        c.stroke()
        for j in range(4):
            frond(c, x + R.uniform(-8, 8), 60 + j * 50, R.uniform(0, 6.28), 22, "#4ab03a")
    for i in range(8):
        x, y = R.uniform(200, 780), R.uniform(380, 560)
        for k in range(5):
            a = k * 2 * math.pi / 5
            ellipse(c, x + math.cos(a) * 5, y + math.sin(a) * 5, 4, 4)
            fill_stroke(c, "#ff6aa0", "#a82a5a", lw=1)
        ellipse(c, x, y, 3, 3)
        src(c, "#ffe34a")
        c.fill()


def field_volcano(c, R):
    sky(c, 170, 0, 630, 600, "#ffb86a", "#fff0c0")
    for x, y, s in ((300, 100, 0.9), (640, 60, 1.0)):
        cloud(c, x, y, s, "#fff4e0")
    # the volcano sits low on the horizon, so the wall stands against the sky
    c.move_to(330, 445)
    c.line_to(450, 378)
    c.curve_to(470, 372, 505, 372, 525, 378)
    c.line_to(660, 445)
    c.close_path()
    c.set_source(lin_grad(0, 372, 0, 445, [(0, "#8a5a4a"), (1, "#5a3a30")]))
    c.fill_preserve()
    src(c, "#3a2018")
    c.set_line_width(2)
    c.stroke()
    for i in range(3):
        c.move_to(465 + i * 20, 380)
        c.curve_to(460 + i * 24, 395, 470 + i * 10, 410, 455 + i * 30, 432)
        src(c, "#ff7a1a")
        c.set_line_width(4 - i)
        c.stroke()
    for i in range(6):
        cloud(c, 490 + i * 18 + R.uniform(-5, 5), 350 - i * 45, 0.5 + i * 0.12, "#fff6ea")
    sea(c, 440, "#48c0d0", "#2a88b0", 170, 800, 600, R)
    c.move_to(170, 500)
    c.curve_to(400, 470, 600, 490, 800, 460)
    c.line_to(800, 600)
    c.line_to(170, 600)
    c.close_path()
    fill_stroke(c, "#3aa03a", "#1e6a1e", lw=2)
    palm(c, 230, 560, 240, 0.2, 1.1)
    palm(c, 760, 550, 280, -0.25, 1.2)
    bush(c, 620, 500, 1.1)


def field_waterfall(c, R):
    sky(c, 170, 0, 630, 600, "#6ac8f8", "#e0f8ff")
    cloud(c, 300, 70, 0.9)
    cloud(c, 660, 110, 0.7)
    hill(c, [(170, 160), (260, 120), (380, 170), (440, 140), (470, 200)], "#6aa04a")
    hill(c, [(560, 200), (620, 130), (720, 110), (760, 160), (800, 140)], "#6aa04a")
    c.rectangle(460, 150, 110, 300)
    c.set_source(lin_grad(460, 0, 570, 0, [(0, "#9ae0ff"), (0.5, "#ffffff"), (1, "#8ad0f0")]))
    c.fill()
    src(c, "#ffffff", 0.8)
    c.set_line_width(2)
    for i in range(12):
        x = 466 + i * 9
        c.move_to(x, 150 + (i * 37) % 60)
        c.line_to(x, 250 + (i * 53) % 150)
    c.stroke()
    # the river comes over a green cliff that joins the two hills
    c.move_to(400, 215)
    c.curve_to(420, 170, 430, 140, 462, 138)
    c.line_to(568, 138)
    c.curve_to(600, 140, 610, 175, 630, 215)
    c.close_path()
    fill_stroke(c, "#6aa04a", "#3a6a2a", lw=2)
    c.rectangle(462, 136, 106, 18)
    c.set_source(lin_grad(462, 0, 568, 0, [(0, "#7ad0f0"), (0.5, "#d8f6ff"), (1, "#7ac8e8")]))
    c.fill()
    sea(c, 440, "#5ad0e0", "#2a90b8", 170, 800, 600, R)
    for i in range(6):
        cloud(c, 470 + i * 20, 445 + (i % 2) * 6, 0.45, "#f0ffff")
    c.move_to(170, 520)
    c.curve_to(350, 490, 450, 530, 800, 500)
    c.line_to(800, 600)
    c.line_to(170, 600)
    c.close_path()
    fill_stroke(c, "#4ab03a", "#1e6a1e", lw=2)
    bush(c, 250, 470, 1.4)
    bush(c, 720, 470, 1.3)
    palm(c, 330, 520, 200, -0.15, 1.0)


def field_temple(c, R):
    sky(c, 170, 0, 630, 600, "#9ad8a0", "#f0ffe0")
    sun(c, 250, 90, 28)
    # a far pyramid in the morning haze: pale, so the grey stone of the wall stands out on it
    for i, (w, col) in enumerate(((300, "#d4ead0"), (230, "#dcf0d6"), (160, "#e2f4dc"), (90, "#e8f8e2"))):
        y = 440 - i * 55
        c.rectangle(480 - w / 2, y - 55, w, 55)
        fill_stroke(c, col, "#b0c8ac", lw=2)
        for j in range(int(w / 30)):
            c.move_to(480 - w / 2 + j * 30 + 15, y - 55)
            c.line_to(480 - w / 2 + j * 30 + 15, y)
        src(c, shade(col, 0.9))
        c.set_line_width(1)
        c.stroke()
    c.rectangle(460, 170, 40, 50)
    fill_stroke(c, "#b8d0b4", "#a0b89c", lw=2)
    for i in range(10):
        jungle_leaves(c, R.uniform(180, 790), R.uniform(400, 490), 0.6, R)
    c.move_to(170, 500)
    c.curve_to(400, 480, 600, 510, 800, 480)
    c.line_to(800, 600)
    c.line_to(170, 600)
    c.close_path()
    fill_stroke(c, "#4ab03a", "#1e6a1e", lw=2)
    palm(c, 210, 550, 300, 0.25, 1.2)
    palm(c, 770, 540, 250, -0.25, 1.1)


BACKGROUNDS = [("island1.png", field_island, "#a8703a"), ("beach.png", field_beach, "#b07a40"),
               ("jungle.png", field_jungle, "#9a6a34"), ("volcano.png", field_volcano, "#a06438"),
               ("waterfall.png", field_waterfall, "#a8703a"), ("temple.png", field_temple, "#9a7040")]


def background(name):
    for nm, fn, tint in BACKGROUNDS:
        if nm == name:
            break
    s, c = canvas(800, 600)
    R = rng("bg:" + name)
    c.save()
    c.rectangle(160, 0, 640, 600)
    c.clip()
    fn(c, R)
    # soften the play field a little so crates and balls stand out
    c.rectangle(170, 0, 616, 600)
    src(c, "#ffffff", 0.12)
    c.fill()
    ground(c)
    c.restore()
    bamboo_pole(c, 786, 0, 14, 600)
    panel(c, tint)
    return opaque(s)


# ---- grass over the bottom of the field, and the shutter ---------------------------------------

def grass():
    s, c = canvas(800, 70)
    R = rng("grass")
    c.rectangle(0, 52, 800, 18)
    src(c, "#3a9a2a")
    c.fill()
    blades = []
    for i in range(330):
        x = R.uniform(0, 800)
        tall = R.uniform(10, 30) if R.random() < 0.85 else R.uniform(35, 66)
        if 60 < x < 120:
            tall = min(tall, 24)   # keep the wheel in view
        blades.append((tall, x, R.uniform(-0.5, 0.5), R.random()))
    blades.sort(key=lambda b: -b[3])
    for tall, x, bend, shadev in blades:
        col = mix("#2a7a1e", "#8ad84a", shadev)
        w = R.uniform(3, 6)
        c.move_to(x - w / 2, 70)
        c.curve_to(x, 70 - tall * 0.5, x + bend * tall * 0.6, 70 - tall * 0.9, x + bend * tall, 70 - tall)
        c.curve_to(x + bend * tall * 0.5, 70 - tall * 0.6, x + w / 2, 70 - tall * 0.4, x + w / 2, 70)
        c.close_path()
        fill_stroke(c, col, shade(col, 0.55), lw=1.0)
    for i in range(14):
        x, y = R.uniform(10, 790), R.uniform(44, 60)
        for k in range(5):
            a = k * 2 * math.pi / 5
            ellipse(c, x + math.cos(a) * 3, y + math.sin(a) * 3, 2.6, 2.6)
        fill_stroke(c, R.choice(["#ffe34a", "#ff6aa0", "#ffffff", "#ff8a2a"]), "#6a3a1a", lw=0.8)
        ellipse(c, x, y, 1.6, 1.6)
        src(c, "#c84a1a")
        c.fill()
    return keyed(s)


def shutter():
    s, c = canvas(800, 600)
    R = rng("shutter")
    for half, (y0, y1) in enumerate(((0, 300), (300, 600))):
        c.save()
        c.rectangle(0, y0, 800, 300)
        c.clip()
        for i in range(27):
            x = i * 30
            c.rectangle(x, y0, 30, 300)
            col = shade("#e0d070", R.uniform(0.85, 1.05))
            c.set_source(lin_grad(x, 0, x + 30, 0, [(0, shade(col, 0.6)), (0.35, col), (1, shade(col, 0.5))]))
            c.fill()
            for yy in range(y0 + 20 + (i * 37) % 60, y1, 90):
                c.rectangle(x + 1, yy, 28, 4)
                src(c, shade(col, 0.55))
                c.fill()
        for yy in (y0 + 30, y1 - 34):
            c.rectangle(0, yy, 800, 10)
            c.set_source(lin_grad(0, yy, 0, yy + 10, [(0, "#9a6a34"), (1, "#5a3a18")]))
            c.fill_preserve()
            src(c, OUTLINE)
            c.set_line_width(1.5)
            c.stroke()
        c.move_to(0, y1 - 1 if half == 0 else y0 + 1)
        c.line_to(800, y1 - 1 if half == 0 else y0 + 1)
        src(c, OUTLINE)
        c.set_line_width(3)
        c.stroke()
        # the logo joins when the halves meet at y 300
        rrect(c, 250, 240, 300, 120, 30)
        c.set_source(lin_grad(0, 240, 0, 360, [(0, "#5ac84a"), (1, "#2a8a2a")]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(4)
        c.stroke()
        outlined_text(c, "TAMZO", 400, 328, 78, "#ffe34a", line="#4a1e04", lw=7, align="center")
        c.restore()
    return keyed(s)


# ---- buttons and menus --------------------------------------------------------------------------

def button(c, x1, y1, x2, y2, label, on, size=None, col="#4ab03a"):
    w, h = x2 - x1 + 1, y2 - y1 + 1
    base = shade(col, 1.25) if on else col
    if on:
        rrect(c, x1 - 4, y1 - 4, w + 8, h + 8, h / 2 + 4)
        src(c, "#fff27a", 0.85)
        c.fill()
    rrect(c, x1, y1, w, h, min(14, h / 2))
    c.set_source(lin_grad(0, y1, 0, y1 + h, [(0, shade(base, 1.4)), (0.5, base), (1, shade(base, 0.6))]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2.5)
    c.stroke()
    rrect(c, x1 + 5, y1 + 3, w - 10, h * 0.3, 6)
    src(c, "#ffffff", 0.35)
    c.fill()
    size = size or fit_size(c, label, w - 16, h * 0.62)
    outlined_text(c, label, x1 + w / 2, y1 + h / 2 + size * 0.36, size,
                  "#fff27a" if on else "#ffffff", line="#2a1406", lw=3.5, align="center")


def arrow(c, x1, y1, x2, y2, direction, on):
    w, h = x2 - x1, y2 - y1
    cx, cy = x1 + w / 2, y1 + h / 2
    rrect(c, x1 + 0.5, y1 + 0.5, w - 1, h - 1, min(w, h) * 0.3)
    c.set_source(lin_grad(0, y1, 0, y2, [(0, "#fff27a" if on else "#6ac85a"),
                                         (1, "#f0a020" if on else "#2a7a2a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.6)
    c.stroke()
    hw, hh = w * 0.3, h * 0.32
    sg = 1 if direction > 0 else -1
    c.move_to(cx + sg * hw, cy)
    c.line_to(cx - sg * hw, cy - hh)
    c.line_to(cx - sg * hw, cy + hh)
    c.close_path()
    col = "#ffffff" if on else "#ffe34a"
    c.set_source(lin_grad(0, cy - hh, 0, cy + hh, [(0, shade(col, 1.4)), (1, shade(col, 0.7))]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2.2)
    c.stroke()


def jungle_backdrop(c, name):
    R = rng("backdrop:" + name)
    sky(c, 0, 0, 800, 600, "#58b8f0", "#d8f4ff")
    sun(c, 680, 90, 40)
    for x, y, s in ((120, 80, 1.0), (420, 60, 0.8), (620, 200, 0.6)):
        cloud(c, x, y, s)
    sea(c, 400, "#3ac0d8", "#1a8ab8", 0, 800, 600, R)
    c.move_to(0, 520)
    c.curve_to(250, 470, 550, 500, 800, 460)
    c.line_to(800, 600)
    c.line_to(0, 600)
    c.close_path()
    fill_stroke(c, "#f4dc94", "#c8a860", lw=2)
    palm(c, 60, 580, 360, 0.25, 1.4)
    palm(c, 750, 560, 330, -0.3, 1.3)
    bush(c, 150, 560, 1.4)
    bush(c, 650, 540, 1.2)


def signboard(c, x, y, w, h):
    # posts
    for px in (x + 30, x + w - 46):
        c.rectangle(px, y + h - 10, 16, 600 - (y + h) + 10)
        fill_stroke(c, "#7a4a20", OUTLINE, lw=2)
    rrect(c, x, y, w, h, 22)
    c.set_source(lin_grad(0, y, 0, y + h, [(0, "#d8a060"), (1, "#a8703a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(3)
    c.stroke()
    R = rng("sign%d" % w)
    src(c, "#8a5a2a")
    c.set_line_width(1)
    for i in range(int(h / 28)):
        yy = y + 14 + i * 28
        c.move_to(x + 10, yy)
        c.line_to(x + w - 10, yy + R.uniform(-1, 1))
    c.stroke()


def title(c, txt, x, y, size):
    outlined_text(c, txt, x, y, size, "#ffe34a", line="#4a1e04", lw=6, align="center",
                  shadow=(3, 4), face=FONT_SANS)


TEXTS = {
    "ENGLISH": {"play": "Play", "options": "Options", "quit": "Quit", "level": "Level",
                "music": "Music", "sound": "Sounds", "reset": "Reset scores", "back": "Back",
                "hiscores": "High scores", "end1": "Congratulations!", "end2": "You saved the island!",
                "end3": "Click to continue", "options_title": "Options"},
    "FRANCAIS": {"play": "Jouer", "options": "Options", "quit": "Quitter", "level": "Niveau",
                 "music": "Musique", "sound": "Sons", "reset": "Effacer les scores", "back": "Retour",
                 "hiscores": "Meilleurs scores", "end1": "Bravo !", "end2": "Vous avez sauv\u00e9 l'\u00eele !",
                 "end3": "Cliquez pour continuer", "options_title": "Options"},
}

MENU_PLAY = (350, 207, 447, 243)
MENU_OPTIONS = (350, 382, 467, 423)
MENU_QUIT = (350, 468, 477, 513)
LEFT_ARROW = (348, 306, 389, 337)
RIGHT_ARROW = (427, 306, 458, 337)


def menu(lang, on=None):
    T = TEXTS[lang]
    s, c = canvas(800, 600)
    jungle_backdrop(c, "menu")
    signboard(c, 300, 150, 232, 395)
    title(c, "TAMZO", 412, 120, 86)
    sm = monkey
    # the two carriers waving from the sign's corners
    sm(c, (258, 548), 2.0, [(230, 470), (290, 470)], [(250, 578), (266, 578)], expr="happy",
       tail=0.6)
    sm(c, (580, 548), 2.0, [(560, 470), (608, 480)], [(572, 578), (588, 578)], expr="cheer",
       tail=-0.6)
    button(c, *MENU_PLAY, T["play"], on == "play")
    button(c, *MENU_OPTIONS, T["options"], on == "options", col="#2a98c8")
    button(c, *MENU_QUIT, T["quit"], on == "quit", col="#d8402a")
    outlined_text(c, T["level"], 403, 293, 20, "#ffffff", line="#2a1406", lw=3.5, align="center")
    rrect(c, 390, 307, 36, 26, 6)
    fill_stroke(c, "#2a180a", "#f0c890", lw=1.5)
    arrow(c, *LEFT_ARROW, -1, on == "left")
    arrow(c, *RIGHT_ARROW, 1, on == "right")
    return opaque(s)


OPT_MUSIC_L = (484, 166, 505, 190)
OPT_MUSIC_R = (621, 166, 642, 190)
OPT_SOUND_L = (483, 227, 504, 251)
OPT_SOUND_R = (622, 228, 643, 252)
OPT_RESET = (478, 366, 620, 390)
OPT_BACK = (352, 490, 440, 525)


def options(lang, on=None):
    T = TEXTS[lang]
    s, c = canvas(800, 600)
    jungle_backdrop(c, "options")
    signboard(c, 250, 110, 430, 440)
    title(c, T["options_title"], 465, 90, 64)
    for label, y, l, r, bar in ((T["music"], 175, OPT_MUSIC_L, OPT_MUSIC_R, 159),
                                (T["sound"], 239, OPT_SOUND_L, OPT_SOUND_R, 221)):
        size = fit_size(c, label, 190, 24)
        outlined_text(c, label, 470, y + 8, size, "#ffffff", line="#2a1406", lw=3.5, align="right")
        rrect(c, 515, bar - 3, 100, 26, 6)
        fill_stroke(c, "#2a180a", "#f0c890", lw=1.5)
        arrow(c, *l, -1, on == ("ml" if bar == 159 else "sl"))
        arrow(c, *r, 1, on == ("mr" if bar == 159 else "sr"))
    button(c, *OPT_RESET, T["reset"], on == "reset", col="#d8402a")
    button(c, *OPT_BACK, T["back"], on == "back", col="#4ab03a")
    # a drummer monkey to the left
    monkey(c, (150, 500), 3.0, [(100, 420), (200, 400)], [(135, 545), (165, 545)], expr="cheer")
    return opaque(s)


def progress_bar():
    s, c = canvas(94, 20)
    rrect(c, 0.5, 0.5, 93, 19, 5)
    c.set_source(lin_grad(0, 0, 94, 0, [(0, "#3ac83a"), (0.6, "#f2d024"), (1, "#f04a1a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.2)
    c.stroke()
    for x in range(10, 94, 10):
        c.move_to(x, 2)
        c.line_to(x, 18)
    src(c, "#000000", 0.3)
    c.set_line_width(1.5)
    c.stroke()
    rrect(c, 2, 2, 90, 6, 3)
    src(c, "#ffffff", 0.5)
    c.fill()
    return keyed(s)


HS_BOARD = (440, 192, 748, 550)
HS_BG = (0x2e, 0x1e, 0x12)
HS_BACK = (288, 500, 380, 540)


def highscores(lang, on=False):
    T = TEXTS[lang]
    s, c = canvas(800, 600)
    jungle_backdrop(c, "hiscores")
    x1, y1, x2, y2 = HS_BOARD
    rrect(c, x1 - 14, y1 - 14, x2 - x1 + 28, y2 - y1 + 28, 18)
    c.set_source(lin_grad(0, y1, 0, y2, [(0, "#d8a060"), (1, "#a8703a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(3)
    c.stroke()
    c.rectangle(x1, y1, x2 - x1, y2 - y1)
    src(c, HS_BG)
    c.fill()
    title(c, T["hiscores"], 400, 100, fit_size(c, T["hiscores"], 620, 64))
    # trophy
    c.move_to(140, 300)
    c.curve_to(140, 380, 180, 400, 200, 400)
    c.curve_to(220, 400, 260, 380, 260, 300)
    c.close_path()
    c.set_source(lin_grad(140, 0, 260, 0, [(0, "#b87a08"), (0.4, "#fff08a"), (1, "#a86a08")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(3)
    c.stroke()
    c.rectangle(185, 400, 30, 40)
    fill_stroke(c, "#e0a820", lw=3)
    c.rectangle(160, 440, 80, 20)
    fill_stroke(c, "#8a5a2a", lw=3)
    outlined_text(c, "1", 200, 370, 50, "#fff6c8", line="#6a3a04", lw=4, align="center")
    button(c, *HS_BACK, TEXTS[lang]["back"], on, col="#4ab03a")
    return opaque(s)


# the high-score font: glyph rectangles the game's table fixes
ALPHABET = [("A", 9, 8, 21, 28), ("B", 28, 8, 40, 28), ("C", 48, 8, 58, 28), ("D", 65, 8, 77, 28),
            ("E", 85, 8, 95, 28), ("F", 102, 8, 113, 28), ("G", 120, 8, 131, 28), ("H", 139, 8, 150, 28),
            ("I", 157, 8, 168, 28), ("J", 174, 8, 180, 28), ("K", 188, 8, 200, 28), ("L", 207, 8, 216, 28),
            ("M", 223, 8, 238, 28), ("N", 245, 8, 256, 28), ("O", 264, 8, 278, 28), ("P", 9, 38, 22, 56),
            ("Q", 27, 38, 43, 56), ("R", 51, 38, 62, 56), ("S", 71, 38, 84, 56), ("T", 91, 38, 102, 56),
            ("U", 109, 38, 120, 56), ("V", 128, 38, 140, 56), ("W", 147, 38, 161, 56), ("X", 168, 38, 180, 56),
            ("Y", 187, 38, 198, 56), ("Z", 204, 38, 216, 56), (" ", 223, 38, 233, 56), ("0", 182, 69, 197, 88),
            ("1", 8, 69, 16, 88), ("2", 23, 69, 34, 88), ("3", 41, 69, 53, 88), ("4", 60, 69, 73, 88),
            ("5", 80, 69, 91, 88), ("6", 98, 69, 112, 88), ("7", 119, 69, 131, 88), ("8", 138, 69, 153, 88),
            ("9", 161, 69, 174, 88), (",", 204, 69, 209, 88), (".", 217, 69, 223, 88), ("@", 228, 69, 237, 88)]


def font_sheet(glow):
    s, c = canvas(300, 100)
    c.rectangle(0, 0, 300, 100)
    src(c, HS_BG)
    c.fill()
    for ch, x1, y1, x2, y2 in ALPHABET:
        if ch == " ":
            continue
        w, h = x2 - x1, y2 - y1
        c.save()
        c.rectangle(x1, y1, w, h)
        c.clip()
        c.select_font_face(FONT_SANS, 0, 1)
        c.set_font_size(20)
        ref = c.text_extents("H")
        e = c.text_extents(ch)
        cap = ref.height
        sy = (h - 4.0) / cap
        sx = min(sy, (w - 1.6) / max(1.0, e.width)) if ch not in ",." else sy
        c.translate(x1 + w / 2.0, y1 + 2.0 + (h - 4.0))
        c.scale(sx, sy)
        c.move_to(-e.x_bearing - e.width / 2, 0)
        c.text_path(ch)
        c.identity_matrix()
        if glow:
            src(c, "#ff8a1a")
            c.set_line_width(2.4)
            c.stroke_preserve()
            c.set_source(lin_grad(0, y1, 0, y2, [(0, "#ffffff"), (0.5, "#fff27a"), (1, "#ffb020")]))
        else:
            src(c, "#000000", 0.0)
            c.set_source(lin_grad(0, y1, 0, y2, [(0, "#fff6e0"), (1, "#e0c8a0")]))
        c.fill()
        c.restore()
    return opaque(s)


# ---- end screen, game over --------------------------------------------------------------------

def dusk_beach(c, R, sky_cols, sun_at, sea_at, shore, sand, stars=0):
    """A beach at sunset: sky, stars, the sun low on the sea, and the sand from the left edge
    at shore[0] to the right edge at shore[1]."""
    sky(c, 0, 0, 800, 600, *sky_cols)
    for _ in range(stars):
        ellipse(c, R.uniform(0, 800), R.uniform(0, 260), 0.9, 0.9)
        src(c, "#ffffff", R.uniform(0.4, 0.9))
        c.fill()
    sun(c, *sun_at, "#ffb04a")
    sea(c, sea_at[0], sea_at[1], sea_at[2], 0, 800, 600, R)
    c.move_to(0, shore[0])
    c.curve_to(250, 470, 550, 500, 800, shore[1])
    c.line_to(800, 600)
    c.line_to(0, 600)
    c.close_path()
    fill_stroke(c, sand[0], sand[1], lw=2)


def _firework(c, x, y, r, col, kind, R):
    """One burst: a soft glow, then sparks of its kind (a ring of stars, drooping willow
    strands, a peony of dots in two shells, a crackling cloud)."""
    c.save()
    ellipse(c, x, y, r * 1.3, r * 1.3)
    c.set_source(rad_grad(x, y, 0, r * 1.3, [(0, col, 0.45), (0.6, col, 0.12), (1, col, 0.0)]))
    c.fill()
    n = {"ring": 18, "willow": 14, "peony": 22, "crackle": 30}[kind]
    for k in range(n):
        a = k * 2 * math.pi / n + R.uniform(-0.08, 0.08)
        if kind == "ring":
            c.move_to(x + math.cos(a) * r * 0.35, y + math.sin(a) * r * 0.35)
            c.line_to(x + math.cos(a) * r, y + math.sin(a) * r)
            src(c, col)
            c.set_line_width(2.2)
            c.stroke()
            ellipse(c, x + math.cos(a) * r, y + math.sin(a) * r, 2.4, 2.4)
            src(c, "#ffffff")
            c.fill()
        elif kind == "willow":
            ex, ey = x + math.cos(a) * r, y + math.sin(a) * r * 0.7
            c.move_to(x, y)
            c.curve_to(x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.5, ex, ey - r * 0.1,
                       ex + math.cos(a) * 4, ey + r * 0.55)
            src(c, col, 0.9)
            c.set_line_width(1.8)
            c.stroke()
        elif kind == "peony":
            for f, rr in ((1.0, 2.6), (0.55, 2.0)):
                ellipse(c, x + math.cos(a) * r * f, y + math.sin(a) * r * f, rr, rr)
                src(c, col if f == 1.0 else "#fff6d0")
                c.fill()
        else:
            d = r * R.uniform(0.3, 1.0)
            px, py = x + math.cos(a) * d, y + math.sin(a) * d
            for q in range(4):
                b = q * math.pi / 4
                c.move_to(px - math.cos(b) * 3, py - math.sin(b) * 3)
                c.line_to(px + math.cos(b) * 3, py + math.sin(b) * 3)
            src(c, "#ffffff" if k % 3 else col)
            c.set_line_width(1.2)
            c.stroke()
    c.restore()


def _trophy(c, x, y):
    """A golden cup with a banana on its lid, held up by its handles."""
    c.move_to(x - 16, y - 30)
    c.curve_to(x - 16, y - 8, x - 8, y, x, y)
    c.curve_to(x + 8, y, x + 16, y - 8, x + 16, y - 30)
    c.close_path()
    c.set_source(lin_grad(x - 16, 0, x + 16, 0, [(0, "#b07810"), (0.35, "#ffe27a"), (1, "#c88a10")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2)
    c.stroke()
    for sd in (-1, 1):
        c.arc(x + sd * 18, y - 22, 6, 0, 2 * math.pi)
        src(c, OUTLINE)
        c.set_line_width(4.5)
        c.stroke_preserve()
        src(c, "#e8b030")
        c.set_line_width(2.5)
        c.stroke()
    c.rectangle(x - 4, y, 8, 10)
    fill_stroke(c, "#d8a020", lw=1.5)
    rrect(c, x - 13, y + 10, 26, 7, 2)
    fill_stroke(c, "#8a5526", lw=1.5)
    c.move_to(x - 10, y - 34)
    c.curve_to(x - 6, y - 44, x + 8, y - 44, x + 12, y - 36)
    c.curve_to(x + 6, y - 40, x - 4, y - 40, x - 10, y - 34)
    fill_stroke(c, "#ffe14a", lw=1.5)
    ellipse(c, x - 6, y - 22, 3, 6)
    src(c, "#ffffff", 0.7)
    c.fill()


def end_screen(lang):
    """The picture worth winning: the island at dusk under fireworks, three monkeys celebrating
    on the beach each their own way, the middle one on a stack of crates with the cup."""
    from . import bricks
    T = TEXTS[lang]
    s, c = canvas(800, 600)
    R = rng("fireworks")
    dusk_beach(c, R, ("#241a52", "#ff9a5a"), (640, 402, 46), (400, "#4a6ab8", "#223a78"), (520, 460),
               ("#e8c07a", "#b08848"), stars=40)
    palm(c, 60, 580, 360, 0.25, 1.4, col="#2a7a4a")
    palm(c, 750, 560, 330, -0.3, 1.3, col="#2a7a4a")
    # rockets still climbing
    for x0, x1, y1 in ((210, 236, 250), (590, 566, 230)):
        c.move_to(x0, 470)
        c.curve_to(x0 + 5, 400, x1 - 5, 320, x1, y1)
        src(c, "#ffd27a", 0.6)
        c.set_line_width(2)
        c.stroke()
        _firework(c, x1, y1, 7, "#fff0b0", "crackle", R)
    for x, y, r, col, kind in ((150, 120, 62, "#ff4a6a", "peony"), (330, 70, 50, "#ffe34a", "ring"),
                               (520, 110, 70, "#6affb0", "willow"), (690, 190, 48, "#ff9a2a", "peony"),
                               (300, 330, 30, "#8ab8ff", "crackle"), (95, 300, 34, "#d88aff", "ring")):
        _firework(c, x, y, r, col, kind, R)
    # confetti
    for _ in range(70):
        x, y, a = R.uniform(20, 780), R.uniform(20, 470), R.uniform(0, math.pi)
        c.save()
        c.translate(x, y)
        c.rotate(a)
        c.rectangle(-3, -1.5, 6, 3)
        src(c, R.choice(["#ff4a6a", "#ffe34a", "#6aff8a", "#4ad8ff", "#ffffff", "#ff9a2a"]))
        c.fill()
        c.restore()
    title(c, T["end1"], 400, 228, fit_size(c, T["end1"], 700, 72))
    outlined_text(c, T["end2"], 400, 282, fit_size(c, T["end2"], 640, 38), "#ffffff",
                  line="#2a1406", lw=5, align="center")
    # the crate stack in the middle
    cat = {p[0]: p for p in bricks.PIECES}
    for name, x, y in (("crate_wood", 350, 510), ("crate_bananas", 400, 510), ("crate_wood_x", 375, 460)):
        piece = bricks.piece_picture(cat[name], 0)
        c.set_source_surface(piece, x, y)
        c.paint()
    # left: a jump, knees up, both arms flung wide
    monkey(c, (250, 470), 2.4, [(196, 392), (300, 380)], [(228, 500), (276, 492)], expr="cheer",
           lean=-4, tail=1.0, head_tilt=-0.15)
    # middle: on the crates with the cup held high
    monkey(c, (400, 430), 2.4, [(386, 352), (414, 352)], [(386, 458), (414, 458)], expr="happy",
           tail=0.0)
    _trophy(c, 400, 350)
    # right: waving, the other hand on the hip
    monkey(c, (560, 500), 2.4, [(610, 400), (540, 500)], [(546, 546), (578, 544)], expr="happy",
           lean=4, tail=-0.6, head_tilt=0.2)
    outlined_text(c, T["end3"], 400, 590, 18, "#fff27a", line="#2a1406", lw=3, align="center")
    return opaque(s)


GO_RECT = (223, 288, 577, 378)


def gameover(glow=0.0, k=0, words="GAME OVER"):
    s, c = canvas(800, 600)
    R = rng("gameover")
    dusk_beach(c, R, ("#3a2a6a", "#f08a4a"), (400, 420, 70), (420, "#6a4a8a", "#2a2a5a"), (500, 470),
               ("#c8a070", "#7a5a3a"))
    palm(c, 90, 560, 380, 0.25, 1.4, "#2a6a3a")
    palm(c, 720, 560, 340, -0.3, 1.3, "#2a6a3a")
    monkey(c, (400, 545), 2.4, None, [(385, 560), (415, 560)], expr="sad", crossed=True,
           arms_behind=False, sit=True, head_tilt=0.15)
    # the sign the flicker frames light up
    x1, y1, x2, y2 = GO_RECT
    for px in (x1 + 40, x2 - 56):
        c.rectangle(px, y2 - 6, 16, 60)
        fill_stroke(c, "#5a3a18", OUTLINE, lw=2)
    rrect(c, x1 + 6, y1 + 6, x2 - x1 - 12, y2 - y1 - 12, 18)
    c.set_source(lin_grad(0, y1, 0, y2, [(0, "#8a5a2a"), (1, "#5a3818")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(3)
    c.stroke()
    # torches at both ends flicker with the letters
    for tx in (x1 + 20, x2 - 20):
        fl = 1.0 + 0.35 * glow
        c.move_to(tx, y1 + 16 - 16 * fl)
        c.curve_to(tx + 9, y1 + 30, tx + 7, y1 + 42, tx, y1 + 44)
        c.curve_to(tx - 7, y1 + 42, tx - 9, y1 + 30, tx, y1 + 16 - 16 * fl)
        fill_stroke(c, mix("#ff8a1a", "#fff27a", glow), "#a83a08", lw=1.5)
    g = mix("#c8501a", "#fff27a", glow)
    # another language's words take no more room than the English ones
    size = fit_size(c, words, text_width(c, "GAME OVER", 46, FONT_SANS, True), 46, FONT_SANS)
    outlined_text(c, words, 400, y1 + 60, size, g, line="#2a0a04", lw=5, align="center")
    if glow > 0.5:
        text_path(c, words, 400, y1 + 60, size, align="center")
        src(c, "#ffffff", 0.25 * glow)
        c.set_line_width(8)
        c.stroke()
    return opaque(s)


GO_LEVELS = [0.0, 0.35, 1.0, 0.6, 0.15, 0.85]


# ---- embedded pictures --------------------------------------------------------------------------

def welcome():
    s, c = canvas(198, 127)
    R = rng("welcome")
    sky(c, 0, 0, 198, 127, "#58b8f0", "#d8f4ff")
    sun(c, 170, 24, 12)
    cloud(c, 40, 24, 0.5)
    sea(c, 80, "#3ac0d8", "#1a8ab8", 0, 198, 127, R)
    c.move_to(30, 100)
    c.curve_to(60, 70, 140, 70, 170, 100)
    c.close_path()
    fill_stroke(c, "#f4dc94", "#c8a860", lw=1.5)
    palm(c, 70, 92, 55, 0.2, 0.5)
    palm(c, 130, 92, 45, -0.25, 0.45)
    outlined_text(c, "TAMZO", 99, 56, 42, "#ffe34a", line="#4a1e04", lw=5, align="center",
                  shadow=(2, 2))
    monkey(c, (99, 112), 0.9, [(88, 94), (110, 94)], [(95, 124), (103, 124)], expr="cheer")
    return opaque(s)


def quickref():
    s, c = canvas(327, 252)
    c.rectangle(0, 0, 327, 252)
    c.set_source(lin_grad(0, 0, 0, 252, [(0, "#fff8e0"), (1, "#f0e0b8")]))
    c.fill()
    c.rectangle(3, 3, 321, 246)
    src(c, "#8a5a2a")
    c.set_line_width(2)
    c.stroke()
    outlined_text(c, "Super Quick Documentation", 163, 26, fit_size(c, "Super Quick Documentation", 300, 18),
                  "#2a8a2a", line="#ffffff", lw=0.1, align="center")

    def section(y, name):
        c.select_font_face(FONT_SANS, 0, 1)
        c.set_font_size(13)
        src(c, "#8a3a0a")
        c.move_to(14, y)
        c.show_text(name)
        c.move_to(14, y + 3)
        c.line_to(313, y + 3)
        c.set_line_width(1)
        c.stroke()

    def row(y, key, what, kw):
        rrect(c, 20, y - 12, kw, 16, 3)
        fill_stroke(c, "#ffffff", "#5a5a5a", lw=1)
        c.select_font_face(FONT_SANS, 0, 1)
        c.set_font_size(10.5)
        e = c.text_extents(key)
        src(c, "#202020")
        c.move_to(20 + kw / 2 - e.x_advance / 2, y)
        c.show_text(key)
        c.select_font_face(FONT_SANS, 0, 0)
        c.set_font_size(11.5)
        c.move_to(30 + kw, y)
        c.show_text(what)

    section(52, "Bonus tab")
    items = [("F1", "\u221210 hits"), ("F2", "+10 hits"), ("F3", "indestructible"), ("F5", "5 hits"),
             ("Z", "\u22121 hit"), ("X", "+1 hit")]
    for i, (k, w) in enumerate(items):
        col, r = i % 2, i // 2
        c.save()
        c.translate(col * 150, 0)
        row(74 + r * 22, k, w, 26)
        c.restore()
    section(156, "Brick tab")
    for i, (k, w) in enumerate((("Shift+click", "paint"), ("Control+click", "delete"),
                                ("Alt+click", "no grid"))):
        row(178 + i * 22, k, w, 96)
    return opaque(s)
