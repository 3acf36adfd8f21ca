"""Small game pictures: fruits, balls, explosion, wheel, rope, bullets, capsules, captions."""

import math

import numpy as np

from .core import (OUTLINE, FONT_COND, FONT_SANS, canvas, ellipse, fill_stroke, keyed, lin_grad,
                   mix, rad_grad, rng, rrect, shade, src, text_path, fit_size, outlined_text)


def grid(cols, rows, w, h, draw):
    out = np.zeros((rows * h, cols * w, 3), np.uint8)
    for k in range(cols * rows):
        s, c = canvas(w, h)
        draw(c, k)
        out[(k // cols) * h:(k // cols + 1) * h, (k % cols) * w:(k % cols + 1) * w] = keyed(s)
    return out


# ---- effects -------------------------------------------------------------------------------

def flash(c, x, y, r):
    c.move_to(x, y - r)
    for i in range(1, 16):
        a = -math.pi / 2 + i * math.pi / 8
        rr = r if i % 2 == 0 else r * 0.45
        c.line_to(x + math.cos(a) * rr, y + math.sin(a) * rr)
    c.close_path()
    fill_stroke(c, "#fff36a", "#e0661b", lw=1.2)
    ellipse(c, x, y, r * 0.35, r * 0.35)
    src(c, "#ffffff")
    c.fill()


def puff(c, x, y, r, light=1.0):
    col = shade("#9a948c", light)
    for dx, dy, f in ((-0.5, 0.2, 0.7), (0.5, 0.1, 0.75), (0, -0.35, 0.8), (0, 0.1, 1.0)):
        ellipse(c, x + dx * r, y + dy * r, r * f, r * f * 0.9)
        fill_stroke(c, col, shade(col, 0.55), lw=1.0)
    ellipse(c, x - r * 0.25, y - r * 0.3, r * 0.35, r * 0.25)
    src(c, shade(col, 1.3))
    c.fill()


# ---- fruits (spin once, end upright) ---------------------------------------------------------

def pineapple(c, k):
    w, h = 31, 45
    th = 2 * math.pi * k / 14.0
    cx, cy = 15.5, 29.0
    # crown: leaves around a vertical axis, back ones first
    leaves = []
    for i in range(7):
        phi = th + i * 2 * math.pi / 7
        leaves.append((math.cos(phi), math.sin(phi), i))
    leaves.sort()
    for depth, sx, i in leaves:
        tall = 11 + (i % 3) * 2.5
        tipx = cx + sx * 8.0
        base = cx + sx * 2.0
        c.move_to(base - 2.5, cy - 11)
        c.curve_to(base - 1, cy - 15, tipx - 1, cy - 11 - tall * 0.6, tipx, cy - 11 - tall)
        c.curve_to(tipx + 1, cy - 11 - tall * 0.6, base + 1, cy - 15, base + 2.5, cy - 11)
        c.close_path()
        g = "#2f8f2a" if depth > 0 else "#1f6a1d"
        fill_stroke(c, g, "#12400f", lw=1.0)
    ellipse(c, cx, cy, 10.5, 13.5)
    c.set_source(rad_grad(cx - 3, cy - 4, 1, 15, [(0, "#ffe27a"), (0.6, "#f0a92a"), (1, "#b96a12")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.3)
    c.stroke()
    # diamond pattern that scrolls round the body
    c.save()
    ellipse(c, cx, cy, 10.0, 13.0)
    c.clip()
    src(c, "#8d5410")
    c.set_line_width(0.9)
    for j in range(-4, 6):
        u = (j + th / (2 * math.pi / 4)) % 8 - 4
        for sgn in (-1, 1):
            x0 = cx + 10 * math.sin(max(-1.5, min(1.5, u * 0.45)))
            c.move_to(x0 - 14 * sgn, cy - 14)
            c.line_to(x0 + 14 * sgn, cy + 14)
    c.stroke()
    c.restore()


def mango(c, k):
    th = 2 * math.pi * k / 14.0
    c.translate(13, 14.5)
    c.rotate(th)
    c.move_to(0, -10.5)
    c.curve_to(8.5, -10, 10, 2, 5, 8.5)
    c.curve_to(1, 12, -8, 10, -9, 2)
    c.curve_to(-9.5, -5, -5, -10.5, 0, -10.5)
    c.close_path()
    c.set_source(rad_grad(-3, -4, 1, 13, [(0, "#ffe66b"), (0.45, "#ff9a2a"), (1, "#d7301f")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.3)
    c.stroke()
    c.move_to(0, -10.5)
    c.curve_to(3, -13, 6, -12.5, 8, -11)
    c.curve_to(5, -9, 2, -9.5, 0, -10.5)
    fill_stroke(c, "#3b9a2c", "#174d12", lw=0.9)
    ellipse(c, -3.5, -4, 2.2, 1.3)
    src(c, "#fff6c4")
    c.fill()


def dragonfruit(c, k):
    th = 2 * math.pi * k / 14.0
    c.translate(15.5, 15.5)
    c.rotate(th)
    ellipse(c, 0, 0, 11.5, 12.5)
    c.set_source(rad_grad(-4, -4, 1, 15, [(0, "#ff9ed8"), (0.55, "#e8318f"), (1, "#9a0e58")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.3)
    c.stroke()
    for i in range(8):
        a = i * 2 * math.pi / 8 + 0.3
        r0 = 8.5 if i % 2 else 6.0
        x, y = math.cos(a) * r0, math.sin(a) * r0
        c.move_to(x - math.sin(a) * 2.5, y + math.cos(a) * 2.5)
        c.line_to(x + math.cos(a) * 6.0, y + math.sin(a) * 6.0)
        c.line_to(x + math.sin(a) * 2.5, y - math.cos(a) * 2.5)
        c.close_path()
        fill_stroke(c, "#e8318f", "#2f7d1e", lw=1.0)
    c.move_to(-2, -12)
    c.curve_to(-1, -15, 1, -15, 2, -12)
    fill_stroke(c, "#7cc43a", "#2f7d1e", lw=1.0)
    ellipse(c, -4, -4.5, 2.6, 1.6)
    src(c, "#ffe0f2")
    c.fill()


def banana(c, k):
    th = 2 * math.pi * k / 8.0
    c.translate(13.5, 14)
    c.rotate(th)
    c.move_to(-10, -6)
    c.curve_to(-8, 6, 4, 10, 11, 3)
    c.curve_to(6, 5, -3, 2, -6, -7)
    c.close_path()
    c.set_source(lin_grad(-6, -6, 6, 8, [(0, "#fff38a"), (0.5, "#ffd21f"), (1, "#d99a0c")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.3)
    c.stroke()
    c.move_to(-10, -6)
    c.line_to(-10.5, -9)
    c.line_to(-7.5, -9.5)
    c.line_to(-6, -7)
    fill_stroke(c, "#6a4a1c", lw=1.0)
    ellipse(c, 11, 3, 1.2, 1.2)
    src(c, "#3b2a10")
    c.fill()


# ---- balls ------------------------------------------------------------------------------------

def ball(c, k):
    th = 2 * math.pi * k / 16.0
    cx, cy, R = 9.4, 9.4, 8.2
    # a dark rim to the lower right, as if lit from the upper left
    ellipse(c, cx + 1.3, cy + 1.3, R, R)
    src(c, "#141826")
    c.fill()
    ellipse(c, cx, cy, R, R)
    c.set_source(rad_grad(cx - 2.5, cy - 3, 0.5, R + 2, [(0, "#ffffff"), (0.35, "#e9edf5"),
                                                        (0.8, "#9aa5bb"), (1, "#5b6479")]))
    c.fill_preserve()
    src(c, "#23283a")
    c.set_line_width(1.4)
    c.stroke()
    c.save()
    ellipse(c, cx, cy, R - 0.7, R - 0.7)
    c.clip()
    # spots on the surface roll past as the ball turns
    for i in range(4):
        phi = th + i * math.pi / 2
        lat = (-0.45, 0.35, -0.1, 0.55)[i]
        z = math.cos(phi) * math.cos(lat)
        if z <= 0.05:
            continue
        x = cx + R * math.sin(phi) * math.cos(lat)
        y = cy + R * math.sin(lat)
        rr = 2.6 * (0.4 + 0.6 * z)
        ellipse(c, x, y, rr * max(0.3, z), rr)
        src(c, "#ff6a1a" if i % 2 == 0 else "#e8215a")
        c.fill()
    c.restore()
    ellipse(c, cx - 3, cy - 3.4, 2.6, 1.8)
    src(c, "#ffffff")
    c.fill()


def evilball(c, k):
    """A hazard, not a fruit: a dark violet mine with a pulsing glow and dark spikes."""
    th = 2 * math.pi * k / 16.0
    cx, cy = 13.0, 12.5
    pulse = 0.5 + 0.5 * math.sin(th * 2)
    glow = mix("#7a1ed0", "#e070ff", pulse)
    # glow halo behind the spikes
    ellipse(c, cx, cy, 9.4, 9.4)
    src(c, glow)
    c.fill()
    for i in range(8):
        a = th / 2 + i * 2 * math.pi / 8
        c.move_to(cx + math.cos(a - 0.36) * 7.0, cy + math.sin(a - 0.36) * 7.0)
        c.line_to(cx + math.cos(a) * 12.4, cy + math.sin(a) * 12.4)
        c.line_to(cx + math.cos(a + 0.36) * 7.0, cy + math.sin(a + 0.36) * 7.0)
        c.close_path()
        fill_stroke(c, "#3a1c50", "#0c0414", lw=1.0)
        ellipse(c, cx + math.cos(a) * 11.0, cy + math.sin(a) * 11.0, 1.2, 1.2)
        src(c, shade(glow, 1.3))
        c.fill()
    # shadow rim, then the dark shell
    ellipse(c, cx + 1.2, cy + 1.2, 7.6, 7.6)
    src(c, "#0c0414")
    c.fill()
    ellipse(c, cx, cy, 7.6, 7.6)
    c.set_source(rad_grad(cx - 2.2, cy - 2.6, 0.5, 8.5,
                          [(0, "#8a5aa8"), (0.45, "#3a1656"), (1, "#14061e")]))
    c.fill_preserve()
    src(c, "#0c0414")
    c.set_line_width(1.2)
    c.stroke()
    # a glowing core, like a fuse about to go
    ellipse(c, cx, cy + 0.6, 3.2, 3.2)
    src(c, glow)
    c.fill()
    ellipse(c, cx, cy + 0.6, 1.5, 1.5)
    src(c, shade(glow, 1.6))
    c.fill()
    ellipse(c, cx - 3.0, cy - 4.2, 1.5, 0.9)
    src(c, "#d8c0e8")
    c.fill()


# ---- explosion: splinters and smoke ------------------------------------------------------------

def explosion_frame(c, k):
    """A burst that suits wood, metal and stone alike: a hot flash, sparks, grey dust and small
    dark debris, with a few warm highlights."""
    R = rng("burst")
    cx, cy = 58.0, 54.0   # the game centres the frame 8 px left and 4 px up of the crate
    debris = [(R.uniform(0, 2 * math.pi), R.uniform(0.5, 1.0), R.uniform(2.0, 4.0), R.random(),
               R.choice(("#6e6a66", "#8c8680", "#4e4a48", "#a89c8c", "#c07a3a")))
              for _ in range(16)]
    sparks = [(R.uniform(0, 2 * math.pi), R.uniform(0.6, 1.0)) for _ in range(14)]
    dust = [(R.uniform(0, 2 * math.pi), R.uniform(0.15, 1.0), R.uniform(0.75, 1.2)) for _ in range(11)]
    t = k / 5.0
    # dust spreads, rises and thins out
    if k >= 1:
        n = len(dust) if k < 4 else (7 if k == 4 else 4)
        for a, d, f in dust[:n]:
            rad = (10 + 28 * t) * d
            pr = (8 + 11 * t) * f * (1.0 if k < 5 else 0.7)
            puff(c, cx + math.cos(a) * rad, cy + math.sin(a) * rad * 0.7 - 8 * t, pr,
                 0.9 + 0.35 * t)
    if k <= 2:
        r = (22, 30, 20)[k]
        ellipse(c, cx, cy, r, r * 0.9)
        src(c, ("#fff6d8", "#ffd27a", "#e8a050")[k])
        c.fill()
        ellipse(c, cx, cy, r * 0.55, r * 0.5)
        src(c, "#ffffff" if k < 2 else "#ffe0a0")
        c.fill()
    # sparks: short bright streaks in the first frames
    if k <= 3:
        for a, sp in sparks:
            d0 = (6 + 40 * t) * sp
            d1 = d0 + (12 - 2.5 * k)
            c.move_to(cx + math.cos(a) * d0, cy + math.sin(a) * d0)
            c.line_to(cx + math.cos(a) * d1, cy + math.sin(a) * d1 + 6 * t * t)
        src(c, "#7a3a10")
        c.set_line_width(2.6)
        c.stroke_preserve()
        src(c, "#ffe890" if k < 2 else "#ffb040")
        c.set_line_width(1.3)
        c.stroke()
    # small debris chunks fly out, tumble and fall
    for a, sp, sz, rot, col in debris:
        if k == 5 and rot > 0.45:
            continue
        dist = (8 + 40 * t) * sp
        x = cx + math.cos(a) * dist
        y = cy + math.sin(a) * dist + 18 * t * t
        c.save()
        c.translate(x, y)
        c.rotate(rot * 6 + k * (1.3 if rot > .5 else -1.1))
        c.move_to(-sz, -sz * 0.7)
        c.line_to(sz * 0.9, -sz * 0.9)
        c.line_to(sz, sz * 0.6)
        c.line_to(-sz * 0.6, sz)
        c.close_path()
        fill_stroke(c, col, "#1e1a18", lw=1.0)
        c.restore()


# ---- the rope wheel ------------------------------------------------------------------------

ROPE = "#d8b26a"
ROPE_D = "#8a6a30"


def wheel_frame(c, k):
    cx, cy = 80.0, 29.0
    a = -2 * math.pi * k / 25.0
    # post and bracket
    c.move_to(26, 80)
    c.line_to(48, 80)
    c.line_to(cx + 3, cy + 5)
    c.line_to(cx - 6, cy - 3)
    c.close_path()
    c.set_source(lin_grad(26, 0, 60, 0, [(0, "#7a4a20"), (0.5, "#b07a3e"), (1, "#6a3e18")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.8)
    c.stroke()
    for yy in (52, 66):
        c.move_to(34 + (52 - yy) * 0.1, yy + 4)
        c.line_to(60 - (yy - 52) * 0.9, yy - 6)
        src(c, "#5a3614")
        c.set_line_width(1.3)
        c.stroke()
    # flange with notches that show the turn
    ellipse(c, cx, cy, 17.5, 17.5)
    fill_stroke(c, "#7a4a20", OUTLINE, lw=1.8)
    for i in range(10):
        b = a + i * 2 * math.pi / 10
        c.move_to(cx + math.cos(b) * 14.5, cy + math.sin(b) * 14.5)
        c.line_to(cx + math.cos(b) * 17.0, cy + math.sin(b) * 17.0)
    src(c, "#d4a062")
    c.set_line_width(2.2)
    c.stroke()
    # the rope in the groove, round the right half; its twist moves with the wheel
    c.set_line_cap(0)
    c.arc(cx, cy, 13.0, -math.pi / 2, math.pi / 2)
    src(c, OUTLINE)
    c.set_line_width(9.0)
    c.stroke()
    c.arc(cx, cy, 13.0, -math.pi / 2 - 0.02, math.pi / 2 + 0.02)
    src(c, ROPE)
    c.set_line_width(7.0)
    c.stroke()
    for i in range(12):
        b = -math.pi / 2 + ((i * math.pi / 12) + a) % math.pi
        c.move_to(cx + math.cos(b) * 10.0, cy + math.sin(b) * 10.0)
        c.line_to(cx + math.cos(b + 0.2) * 16.0, cy + math.sin(b + 0.2) * 16.0)
        src(c, ROPE_D)
        c.set_line_width(1.3)
        c.stroke()
    c.set_line_cap(1)
    # wheel face: rim, spokes, hub
    ellipse(c, cx, cy, 9.5, 9.5)
    fill_stroke(c, "#9b6532", lw=1.5)
    ellipse(c, cx, cy, 7.0, 7.0)
    fill_stroke(c, "#5e3815", None)
    for i in range(5):
        b = a + i * 2 * math.pi / 5
        c.move_to(cx + math.cos(b) * 2, cy + math.sin(b) * 2)
        c.line_to(cx + math.cos(b) * 8.5, cy + math.sin(b) * 8.5)
        src(c, "#d4a062")
        c.set_line_width(2.4)
        c.stroke()
    ellipse(c, cx, cy, 3.0, 3.0)
    fill_stroke(c, "#8e8e96", "#2a2a30", lw=1.0)


def rope_piece(c):
    """87 x 8, twisted, tiling with period 87."""
    w, h = 87, 8
    c.rectangle(0, 0, w, h)
    src(c, OUTLINE)
    c.fill()
    c.rectangle(0, 1, w, h - 2)
    src(c, ROPE)
    c.fill()
    n = 8
    for i in range(n + 1):
        x = i * w / n
        c.move_to(x - 4, 1)
        c.line_to(x + 2, 7)
        src(c, ROPE_D)
        c.set_line_width(1.6)
        c.stroke()
        c.move_to(x - 1.5, 1.5)
        c.line_to(x + 3.0, 5.5)
        src(c, "#f3dca0")
        c.set_line_width(0.8)
        c.stroke()


def bullet(c):
    c.move_to(4.5, 0.3)
    c.curve_to(7.6, 2.0, 7.6, 3.5, 7.6, 7.6)
    c.line_to(1.4, 7.6)
    c.curve_to(1.4, 3.5, 1.4, 2.0, 4.5, 0.3)
    c.close_path()
    c.set_source(lin_grad(1.4, 0, 7.6, 0, [(0, "#a86d12"), (0.4, "#ffe27a"), (1, "#8a5208")]))
    c.fill_preserve()
    src(c, "#3a2006")
    c.set_line_width(0.9)
    c.stroke()


def shell(c, k):
    a = 2 * math.pi * k / 24.0
    c.translate(7, 7)
    c.rotate(a)
    rrect(c, -2.6, -5.6, 5.2, 11.2, 1.6)
    c.set_source(lin_grad(-2.6, 0, 2.6, 0, [(0, "#9a6a10"), (0.45, "#ffd860"), (1, "#7a4c06")]))
    c.fill_preserve()
    src(c, "#3a2006")
    c.set_line_width(0.9)
    c.stroke()
    c.rectangle(-3.2, 3.6, 6.4, 1.8)
    fill_stroke(c, "#c88a1c", "#3a2006", lw=0.7)


# ---- digits of the score panel -----------------------------------------------------------------

DIGITS = [("1", 1, 8), ("2", 8, 16), ("3", 16, 27), ("4", 27, 37), ("5", 38, 47), ("6", 47, 57),
          ("7", 58, 68), ("8", 68, 81), ("9", 81, 92), ("0", 92, 105), (":", 106, 112)]


def _digit_path(c, ch, x0, y0, w, h):
    """The skeleton of one figure in the box (x0, y0, w, h): one design for all ten, lining
    figures of the same height, a "1" with a flag and a foot and an oval "0"."""
    X = lambda f: x0 + f * w  # noqa: E731
    Y = lambda f: y0 + f * h  # noqa: E731
    if ch == "0":
        ellipse(c, X(0.5), Y(0.5), w / 2, h / 2)
    elif ch == "1":
        c.move_to(X(0.05), Y(0.22))
        c.line_to(X(0.62), Y(0.0))
        c.line_to(X(0.62), Y(1.0))
        c.move_to(X(0.1), Y(1.0))
        c.line_to(X(1.0), Y(1.0))
    elif ch == "2":
        c.move_to(X(0.0), Y(0.22))
        c.curve_to(X(0.1), Y(-0.04), X(0.95), Y(-0.06), X(0.98), Y(0.26))
        c.curve_to(X(1.0), Y(0.5), X(0.3), Y(0.7), X(0.0), Y(1.0))
        c.line_to(X(1.0), Y(1.0))
    elif ch == "3":
        c.move_to(X(0.02), Y(0.16))
        c.curve_to(X(0.2), Y(-0.06), X(0.98), Y(-0.04), X(0.95), Y(0.24))
        c.curve_to(X(0.93), Y(0.42), X(0.7), Y(0.47), X(0.4), Y(0.47))
        c.move_to(X(0.4), Y(0.47))
        c.curve_to(X(0.8), Y(0.47), X(1.02), Y(0.56), X(1.0), Y(0.75))
        c.curve_to(X(0.98), Y(1.04), X(0.2), Y(1.06), X(0.0), Y(0.84))
    elif ch == "4":
        c.move_to(X(0.72), Y(1.0))
        c.line_to(X(0.72), Y(0.0))
        c.line_to(X(0.0), Y(0.7))
        c.line_to(X(1.0), Y(0.7))
    elif ch == "5":
        c.move_to(X(0.95), Y(0.0))
        c.line_to(X(0.12), Y(0.0))
        c.line_to(X(0.05), Y(0.44))
        c.curve_to(X(0.4), Y(0.32), X(1.02), Y(0.36), X(1.0), Y(0.68))
        c.curve_to(X(0.98), Y(1.04), X(0.2), Y(1.06), X(0.0), Y(0.86))
    elif ch == "6":
        c.move_to(X(0.9), Y(0.06))
        c.curve_to(X(0.5), Y(-0.06), X(0.0), Y(0.15), X(0.02), Y(0.64))
        ellipse(c, X(0.51), Y(0.68), w * 0.49, h * 0.32)
    elif ch == "7":
        c.move_to(X(0.0), Y(0.0))
        c.line_to(X(1.0), Y(0.0))
        c.curve_to(X(0.7), Y(0.3), X(0.4), Y(0.6), X(0.35), Y(1.0))
    elif ch == "8":
        ellipse(c, X(0.5), Y(0.24), w * 0.4, h * 0.24)
        ellipse(c, X(0.5), Y(0.72), w * 0.5, h * 0.28)
    elif ch == "9":
        c.move_to(X(0.1), Y(0.94))
        c.curve_to(X(0.5), Y(1.06), X(1.0), Y(0.85), X(0.98), Y(0.36))
        ellipse(c, X(0.49), Y(0.32), w * 0.49, h * 0.32)
    elif ch == ":":
        for fy in (0.3, 0.85):
            ellipse(c, X(0.5), Y(fy), 0.2, 0.2)


def digit_glyph(ch, w, h=13):
    """One figure of the score panel in its cell of the sprite collection: a cream stroke with
    a dark outline, the same weight and height for every figure."""
    s, c = canvas(w, h)
    core, rim = 1.7, 1.0
    pad = core / 2 + rim
    gw = min(w - 2 * pad - 0.6, 6.0) if ch != "1" else min(w - 2 * pad, 4.6)
    x0 = (w - gw) / 2.0
    y0, gh = pad, h - 2 * pad
    _digit_path(c, ch, x0, y0, gw, gh)
    if ch == ":":
        src(c, "#2a1506")
        c.set_line_width(2 * pad + 1.2)
        c.stroke_preserve()
        src(c, "#fff3b0")
        c.set_line_width(core + 1.2)
        c.stroke()
        return keyed(s)
    c.set_line_cap(1)
    src(c, "#2a1506")
    c.set_line_width(core + 2 * rim)
    c.stroke_preserve()
    c.set_source(lin_grad(0, 0, 0, h, [(0, "#ffffff"), (0.55, "#fff3b0"), (1, "#ffc23a")]))
    c.set_line_width(core)
    c.stroke()
    return keyed(s)


# ---- bonus capsules and their captions -----------------------------------------------------------

def icon(c, kind, x, y, s=1.0):
    """A small white symbol with a dark outline centred on (x, y), about 14 * s px."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    W, D = "#ffffff", "#2a1a0a"
    if kind == "life":
        c.move_to(0, 5)
        c.curve_to(-8, -1, -5, -7, 0, -3)
        c.curve_to(5, -7, 8, -1, 0, 5)
        fill_stroke(c, W, D, lw=1.2)
    elif kind in ("slow", "fast"):
        ellipse(c, 2 if kind == "slow" else 3, 0, 3.6, 3.6)
        fill_stroke(c, W, D, lw=1.1)
        n = 1 if kind == "slow" else 3
        for i in range(n):
            yy = (i - (n - 1) / 2) * 3.0
            c.move_to(-7, yy)
            c.line_to(-2.5, yy)
        src(c, W)
        c.set_line_width(1.4)
        c.stroke()
        if kind == "slow":
            c.move_to(-6.5, 4.5)
            c.curve_to(-5, 6.5, -2.5, 6.5, -1, 5)
            src(c, W)
            c.set_line_width(1.0)
            c.stroke()
    elif kind == "gun":
        rrect(c, -2.2, -6.5, 4.4, 10, 1.2)
        fill_stroke(c, W, D, lw=1.1)
        c.rectangle(-4.5, 3, 9, 3)
        fill_stroke(c, W, D, lw=1.0)
    elif kind == "next":
        c.move_to(-6, -4)
        c.line_to(1, -4)
        c.line_to(1, -7)
        c.line_to(7, 0)
        c.line_to(1, 7)
        c.line_to(1, 4)
        c.line_to(-6, 4)
        c.close_path()
        fill_stroke(c, W, D, lw=1.1)
    elif kind in ("bat_normal", "bat_big", "bat_bigger", "bat_smaller", "bat_small"):
        half = {"bat_normal": 5.5, "bat_big": 7.5, "bat_bigger": 6.0, "bat_smaller": 4.5,
                "bat_small": 3.0}[kind]
        rrect(c, -half, -1.6, 2 * half, 3.6, 1.2)
        fill_stroke(c, W, D, lw=1.0)
        if kind in ("bat_big", "bat_small"):
            for sg in (-1, 1):
                tip = sg * (half + 3.2) if kind == "bat_big" else sg * (half + 0.5)
                back = sg * (half + 0.5) if kind == "bat_big" else sg * (half + 3.5)
                c.move_to(back, -3.5)
                c.line_to(tip, -3.5 - 0)
                c.move_to(tip - sg * 1.8 * (1 if kind == "bat_big" else -1), -5.3)
                c.line_to(tip, -3.5)
                c.line_to(tip - sg * 1.8 * (1 if kind == "bat_big" else -1), -1.7)
            src(c, D)
            c.set_line_width(2.6)
            c.stroke_preserve()
            src(c, W)
            c.set_line_width(1.3)
            c.stroke()
        if kind in ("bat_bigger", "bat_smaller"):
            c.move_to(-2.6, -5)
            c.line_to(2.6, -5)
            if kind == "bat_bigger":
                c.move_to(0, -7.6)
                c.line_to(0, -2.4)
            src(c, D)
            c.set_line_width(3.0)
            c.stroke_preserve()
            src(c, W)
            c.set_line_width(1.8)
            c.stroke()
    elif kind in ("gravity", "revgravity"):
        sg = 1 if kind == "gravity" else -1
        c.move_to(-2.2, -6 * sg)
        c.line_to(2.2, -6 * sg)
        c.line_to(2.2, 0)
        c.line_to(5, 0)
        c.line_to(0, 6 * sg)
        c.line_to(-5, 0)
        c.line_to(-2.2, 0)
        c.close_path()
        fill_stroke(c, W, D, lw=1.1)
    elif kind == "freeze":
        src(c, D)
        c.set_line_width(3.2)
        for i in range(3):
            a = i * math.pi / 3
            c.move_to(-math.cos(a) * 6, -math.sin(a) * 6)
            c.line_to(math.cos(a) * 6, math.sin(a) * 6)
        c.stroke()
        src(c, W)
        c.set_line_width(1.5)
        for i in range(3):
            a = i * math.pi / 3
            c.move_to(-math.cos(a) * 6, -math.sin(a) * 6)
            c.line_to(math.cos(a) * 6, math.sin(a) * 6)
        c.stroke()
    elif kind == "invaders":
        pix = ["..X...X..", "...XXX...", "..XXXXX..", ".XX.X.XX.", "XXXXXXXXX", "X.XXXXX.X",
               "X.X...X.X", "...X.X..."]
        for j, row in enumerate(pix):
            for i, ch in enumerate(row):
                if ch == "X":
                    c.rectangle(i * 1.3 - 5.85, j * 1.3 - 5.2, 1.35, 1.35)
        src(c, D)
        c.set_line_width(1.6)
        c.stroke_preserve()
        src(c, W)
        c.fill()
    c.restore()


# (corner, body colour, icon) by bonus. One colour family per meaning: cool blues and violets
# help the player, reds, oranges and pinks hurt, olive and slate are neither. The body colours
# stay at least dE 25 (CIE 1976) apart and from the backgrounds' main colours behind the field;
# gen_pictures.py writes the table to docs/art/capsules.md and refuses a palette that breaks it.
CAPSULES = {
    "extra life": ((290, 0), "#c838f8", "life", "good"),
    "slow balls": ((290, 21), "#0070e8", "slow", "good"),
    "gun bat": ((290, 42), "#503060", "gun", "good"),
    "next level": ((290, 63), "#581090", "next", "good"),
    "big bat": ((290, 147), "#2878b0", "bat_big", "good"),
    "bigger bat": ((290, 210), "#c078d8", "bat_bigger", "good"),
    "fast balls": ((326, 21), "#f80000", "fast", "bad"),
    "smaller bat": ((326, 84), "#b87800", "bat_smaller", "bad"),
    "smallest bat": ((326, 189), "#780810", "bat_small", "bad"),
    "space invaders": ((326, 168), "#f80078", "invaders", "bad"),
    "freeze": ((326, 126), "#d87888", "freeze", "bad"),
    "normal bat": ((290, 84), "#385860", "bat_normal", "neutral"),
    "gravity": ((326, 105), "#605008", "gravity", "neutral"),
    "reverse gravity": ((290, 231), "#909800", "revgravity", "neutral"),
}

CAPTIONS = [  # top y, text, capsule whose look it repeats
    (0, "FAST BALLS", "fast balls"), (28, "SLOW BALLS", "slow balls"), (56, "GRAVITY", "gravity"),
    (84, "REVERSE GRAVITY", "reverse gravity"), (112, "BIG BAT", "big bat"),
    (140, "NORMAL BAT", "normal bat"), (168, "SMALLEST BAT", "smallest bat"), (196, "GUN", "gun bat"),
    (224, "BIGGER BAT", "bigger bat"), (252, "SMALLER BAT", "smaller bat"), (280, "FREEZE", "freeze"),
    (308, "EXTRA LIFE", "extra life"),
]

ICON_SIZE = 15.0   # the white symbols span 14 to 16 px


def _icon_scale(ic):
    """The scale that makes a symbol's larger side ICON_SIZE px."""
    s, c = canvas(48, 48)
    icon(c, ic, 24, 24, 1.0)
    a = keyed(s)
    m = ~((a[..., 0] == 0) & (a[..., 1] == 0) & (a[..., 2] == 255))
    ys, xs = np.nonzero(m)
    return ICON_SIZE / max(xs.max() - xs.min() + 1, ys.max() - ys.min() + 1)


def capsule(c, col, ic):
    # baked shadow to the lower right, then the body with a light 1-px rim and a dark outline
    rrect(c, 2.0, 2.5, 33.5, 18, 9)
    src(c, "#120a04")
    c.fill()
    rrect(c, 0.5, 0.5, 33.5, 18, 9)
    c.set_source(lin_grad(0, 0.5, 0, 18.5, [(0, shade(col, 1.35)), (0.3, col), (0.75, col),
                                            (1, shade(col, 0.6))]))
    c.fill_preserve()
    src(c, "#120a04")
    c.set_line_width(1.0)
    c.stroke()
    rrect(c, 1.5, 1.5, 31.5, 16, 8)
    src(c, shade(col, 1.7))
    c.set_line_width(1.0)
    c.stroke()
    icon(c, ic, 17.25, 9.5, _icon_scale(ic))


def caption_size(texts, maxw=92):
    """One type size for every caption of a language: the largest at which the longest fits."""
    s, c = canvas(8, 8)
    return min(fit_size(c, text, maxw / CAPTION_SQUEEZE, 14.5, FONT_COND) for text in texts)


CAPTION_SQUEEZE = 0.82   # captions are set a little narrow so the long ones keep the full size


def caption(c, text, col, ic, maxw=92, texts=None):
    """A bonus caption; texts: every caption of its language, which share one type size."""
    rrect(c, 1.0, 1.0, 120, 26, 8)
    c.set_source(lin_grad(0, 1, 0, 27, [(0, "#fff6c8"), (0.5, "#ffe07a"), (1, "#e8a93a")]))
    c.fill_preserve()
    src(c, "#3a2006")
    c.set_line_width(2.0)
    c.stroke()
    ellipse(c, 14.5, 14, 11, 10)
    fill_stroke(c, col, "#1e1208", lw=1.5)
    icon(c, ic, 14.5, 14, _icon_scale(ic) * 0.95)
    c.save()
    c.translate(75.5, 0)
    c.scale(CAPTION_SQUEEZE, 1.0)
    outlined_text(c, text, 0, 19.5, caption_size(texts or [t for _, t, _ in CAPTIONS], maxw), "#5a1e04", line="#fff6c8", lw=2.2,
                  face=FONT_COND, align="center")
    c.restore()


def demo_sign(c, word="DEMO"):
    # a wooden sign on a post: "DEMO" (or the word of another language)
    c.rectangle(84, 44, 10, 17)
    fill_stroke(c, "#8a5526", lw=1.5)
    rrect(c, 3, 3, 172, 44, 10)
    c.set_source(lin_grad(0, 3, 0, 47, [(0, "#e8b374"), (1, "#a86a2c")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2.5)
    c.stroke()
    for yy in (17, 31):
        c.move_to(8, yy)
        c.line_to(170, yy)
    src(c, "#8a5526")
    c.set_line_width(1)
    c.stroke()
    outlined_text(c, word, 89, 39, 34, "#ffe34a", line="#4a1e04", lw=4, face=FONT_SANS,
                  align="center")


# ---- the pointer -------------------------------------------------------------------------------

def pointer(c, k):
    c.move_to(1.2, 1.2)
    c.line_to(1.2, 24)
    c.line_to(6.5, 19)
    c.line_to(10.5, 28.5)
    c.line_to(14.8, 26.6)
    c.line_to(10.8, 17.4)
    c.line_to(18, 17.2)
    c.close_path()
    c.set_source(lin_grad(0, 0, 18, 28, [(0, "#fff7a8"), (0.5, "#ffd22a"), (1, "#e0901a")]))
    c.fill_preserve()
    src(c, "#3a1e04")
    c.set_line_width(1.6)
    c.stroke()
    if k > 0:
        # a shine runs down the arrow, then a sparkle at its tip
        t = k / 4.0
        y = 2 + t * 20
        c.save()
        c.move_to(1.2, 1.2)
        c.line_to(1.2, 24)
        c.line_to(6.5, 19)
        c.line_to(10.5, 28.5)
        c.line_to(14.8, 26.6)
        c.line_to(10.8, 17.4)
        c.line_to(18, 17.2)
        c.close_path()
        c.clip()
        c.move_to(0, y)
        c.line_to(20, y - 6)
        src(c, "#ffffff")
        c.set_line_width(3)
        c.stroke()
        c.restore()
    if k == 4 or k == 3:
        r = 3.0 if k == 4 else 2.0
        c.move_to(15, 29 - r * 1.7)
        for i in range(1, 8):
            a = -math.pi / 2 + i * math.pi / 4
            rr = r * 1.7 if i % 2 == 0 else r * 0.5
            c.line_to(15 + math.cos(a) * rr, 29 + math.sin(a) * rr)
        c.close_path()
        fill_stroke(c, "#ffffff", "#c77b12", lw=0.8)
