"""Small game pictures: fruits, balls, explosion, wheel, rope, bullets, capsules, captions."""

import math

import numpy as np

from .core import (OUTLINE, FONT_COND, FONT_SANS, canvas, ellipse, fill_stroke, keyed, lin_grad,
                   rad_grad, rng, rrect, shade, src, text_path, fit_size, outlined_text)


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
    cx, cy, R = 10, 10, 8.6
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
    th = 2 * math.pi * k / 16.0
    cx, cy = 13.5, 13.0
    pulse = 0.5 + 0.5 * math.sin(th * 2)
    # spikes turn slowly
    for i in range(10):
        a = th / 2 + i * 2 * math.pi / 10
        r1 = 12.6
        c.move_to(cx + math.cos(a - 0.28) * 7.5, cy + math.sin(a - 0.28) * 7.5)
        c.line_to(cx + math.cos(a) * r1, cy + math.sin(a) * r1)
        c.line_to(cx + math.cos(a + 0.28) * 7.5, cy + math.sin(a + 0.28) * 7.5)
        c.close_path()
        fill_stroke(c, "#d9d4cc", "#2a0606", lw=1.0)
    ellipse(c, cx, cy, 8.8, 8.8)
    c.set_source(rad_grad(cx - 2.5, cy - 3, 0.5, 10,
                          [(0, "#ff6b4a"), (0.4, shade("#c0110e", 1 + 0.15 * pulse)), (1, "#3d0202")]))
    c.fill_preserve()
    src(c, "#1a0202")
    c.set_line_width(1.3)
    c.stroke()
    # angry eyes
    for side in (-1, 1):
        c.move_to(cx + side * 1.2, cy - 1.4)
        c.line_to(cx + side * 5.2, cy - 3.4)
        c.line_to(cx + side * 4.6, cy + 0.4)
        c.close_path()
        fill_stroke(c, shade("#ffe74a", 1 + 0.3 * pulse), "#1a0202", lw=0.9)
    c.move_to(cx - 3.6, cy + 4.2)
    for i in range(5):
        c.line_to(cx - 3.6 + (i + 0.5) * 1.44, cy + (3.0 if i % 2 == 0 else 4.6))
    c.line_to(cx + 3.6, cy + 4.2)
    src(c, "#1a0202")
    c.set_line_width(1.1)
    c.stroke()
    ellipse(c, cx - 3.4, cy - 5.6, 1.6, 0.9)
    src(c, "#ffb0a0")
    c.fill()


# ---- explosion: splinters and smoke ------------------------------------------------------------

def explosion_frame(c, k):
    R = rng("explosion")
    cx, cy = 58.0, 54.0   # the game centres the frame 8 px left and 4 px up of the crate
    splinters = [(R.uniform(0, 2 * math.pi), R.uniform(0.55, 1.0), R.uniform(5, 10), R.random())
                 for _ in range(18)]
    puffs = [(R.uniform(0, 2 * math.pi), R.uniform(0.1, 1.0), R.uniform(0.75, 1.2)) for _ in range(10)]
    t = k / 5.0
    # smoke grows, rises and thins out
    if k >= 1:
        n = len(puffs) if k < 4 else (7 if k == 4 else 4)
        for a, d, f in puffs[:n]:
            rad = (8 + 26 * t) * d
            pr = (9 + 10 * t) * f * (1.0 if k < 5 else 0.75)
            puff(c, cx + math.cos(a) * rad, cy + math.sin(a) * rad * 0.75 - 10 * t, pr,
                 0.95 + 0.3 * t)
    if k <= 2:
        flash(c, cx, cy, (26, 36, 26)[k])
        if k >= 1:
            ellipse(c, cx, cy, (0, 14, 9)[k], (0, 13, 8)[k])
            src(c, "#ffb12a")
            c.fill()
    # splinters fly out and tumble
    for a, sp, ln, rot in splinters:
        if k == 5 and rot > 0.4:
            continue
        dist = (10 + 38 * t) * sp
        x = cx + math.cos(a) * dist
        y = cy + math.sin(a) * dist + 16 * t * t
        c.save()
        c.translate(x, y)
        c.rotate(a + rot * 6 + k * (1.2 if rot > .5 else -1.0))
        c.move_to(-ln, -2.0)
        c.line_to(ln, -0.6)
        c.line_to(ln * 0.6, 2.0)
        c.line_to(-ln, 1.4)
        c.close_path()
        fill_stroke(c, "#e0a860" if rot > 0.3 else "#b0722e", "#3a200a", lw=1.2)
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


def digit_glyph(ch, w, h=13):
    s, c = canvas(w, h)
    c.select_font_face(FONT_SANS, 0, 1)
    size = 15.0
    c.set_font_size(size)
    e = c.text_extents(ch)
    sx = min(1.0, (w - 2.2) / max(1, e.width))
    sy = (h - 2.2) / max(1, e.height)
    c.translate(w / 2.0, h / 2.0)
    c.scale(sx, sy)
    c.move_to(-e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2)
    c.text_path(ch)
    c.identity_matrix()
    src(c, "#2a1506")
    c.set_line_width(2.4)
    c.stroke_preserve()
    c.set_source(lin_grad(0, 0, 0, h, [(0, "#ffffff"), (0.55, "#fff3b0"), (1, "#ffc23a")]))
    c.fill()
    return keyed(s)


# ---- bonus capsules and their captions -----------------------------------------------------------

def icon(c, kind, x, y, s=1.0):
    """A small symbol centred on (x, y), about 14 * s px."""
    c.save()
    c.translate(x, y)
    c.scale(s, s)
    W, D = "#ffffff", "#2a1a0a"
    if kind == "life":
        c.move_to(0, 5)
        c.curve_to(-8, -1, -5, -7, 0, -3)
        c.curve_to(5, -7, 8, -1, 0, 5)
        fill_stroke(c, "#ffeff0", D, lw=1.2)
    elif kind in ("slow", "fast"):
        ellipse(c, 2 if kind == "slow" else 3, 0, 3.6, 3.6)
        fill_stroke(c, W, D, lw=1.1)
        n = 1 if kind == "slow" else 3
        for i in range(n):
            yy = (i - (n - 1) / 2) * 3.0
            c.move_to(-7, yy)
            c.line_to(-2.5, yy)
        src(c, D)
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
        fill_stroke(c, "#d8d8e0", D, lw=1.1)
        c.rectangle(-4.5, 3, 9, 3)
        fill_stroke(c, "#c98a45", D, lw=1.0)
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
        fill_stroke(c, "#e8b374", D, lw=1.0)
        if kind in ("bat_big", "bat_small"):
            for sg in (-1, 1):
                tip = sg * (half + 3.2) if kind == "bat_big" else sg * (half + 0.5)
                back = sg * (half + 0.5) if kind == "bat_big" else sg * (half + 3.5)
                c.move_to(back, -3.5)
                c.line_to(tip, -3.5 - 0)
                c.move_to(tip - sg * 1.8 * (1 if kind == "bat_big" else -1), -5.3)
                c.line_to(tip, -3.5)
                c.line_to(tip - sg * 1.8 * (1 if kind == "bat_big" else -1), -1.7)
            src(c, W)
            c.set_line_width(1.3)
            c.stroke()
        if kind in ("bat_bigger", "bat_smaller"):
            c.move_to(-2.6, -5)
            c.line_to(2.6, -5)
            if kind == "bat_bigger":
                c.move_to(0, -7.6)
                c.line_to(0, -2.4)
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
        src(c, "#ffffff")
        c.set_line_width(1.6)
        for i in range(3):
            a = i * math.pi / 3
            c.move_to(-math.cos(a) * 6, -math.sin(a) * 6)
            c.line_to(math.cos(a) * 6, math.sin(a) * 6)
        c.stroke()
        src(c, "#1d5a8a")
        c.set_line_width(0.7)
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
        src(c, "#c8ff6a")
        c.fill()
    c.restore()


# (corner, pill colour, icon) by bonus
CAPSULES = {
    "extra life": ((290, 0), "#e8283c", "life"),
    "slow balls": ((290, 21), "#2fb6d8", "slow"),
    "gun bat": ((290, 42), "#5a5a66", "gun"),
    "next level": ((290, 63), "#8a3cd0", "next"),
    "normal bat": ((290, 84), "#3aa83a", "bat_normal"),
    "big bat": ((290, 147), "#1e8f6a", "bat_big"),
    "bigger bat": ((290, 210), "#7cc42a", "bat_bigger"),
    "reverse gravity": ((290, 231), "#d84aa8", "revgravity"),
    "fast balls": ((326, 21), "#f08a12", "fast"),
    "smaller bat": ((326, 84), "#d8b412", "bat_smaller"),
    "gravity": ((326, 105), "#8a5a2a", "gravity"),
    "freeze": ((326, 126), "#8fd8f6", "freeze"),
    "space invaders": ((326, 168), "#2a4a22", "invaders"),
    "smallest bat": ((326, 189), "#e86a2a", "bat_small"),
}

CAPTIONS = [  # top y, text, capsule whose look it repeats
    (0, "FAST BALLS", "fast balls"), (28, "SLOW BALLS", "slow balls"), (56, "GRAVITY", "gravity"),
    (84, "REVERSE GRAVITY", "reverse gravity"), (112, "BIG BAT", "big bat"),
    (140, "NORMAL BAT", "normal bat"), (168, "SMALL BAT", "smallest bat"), (196, "GUN", "gun bat"),
    (224, "BIGGER BAT", "bigger bat"), (252, "SMALLER BAT", "smaller bat"), (280, "FREEZE", "freeze"),
    (308, "EXTRA LIFE", "extra life"),
]


def capsule(c, col, ic):
    rrect(c, 1.0, 1.0, 34, 19, 9.5)
    c.set_source(lin_grad(0, 1, 0, 20, [(0, shade(col, 1.45)), (0.45, col), (1, shade(col, 0.55))]))
    c.fill_preserve()
    src(c, "#1e1208")
    c.set_line_width(1.6)
    c.stroke()
    for xx in (7.5, 28.5):
        c.move_to(xx, 2.5)
        c.line_to(xx, 18.5)
    src(c, shade(col, 0.6))
    c.set_line_width(1.2)
    c.stroke()
    ellipse(c, 18, 10.5, 8.6, 8.0)
    fill_stroke(c, shade(col, 0.5), "#1e1208", lw=1.0)
    ellipse(c, 5.5, 6.5, 2.0, 1.5)
    src(c, "#ffffff")
    c.fill()
    icon(c, ic, 18, 10.5, 1.0)


def caption(c, text, col, ic, maxw=92):
    rrect(c, 1.0, 1.0, 120, 26, 8)
    c.set_source(lin_grad(0, 1, 0, 27, [(0, "#fff6c8"), (0.5, "#ffe07a"), (1, "#e8a93a")]))
    c.fill_preserve()
    src(c, "#3a2006")
    c.set_line_width(2.0)
    c.stroke()
    ellipse(c, 14.5, 14, 11, 10)
    fill_stroke(c, col, "#1e1208", lw=1.5)
    icon(c, ic, 14.5, 14, 1.0)
    size = fit_size(c, text, maxw, 14.5, FONT_COND)
    outlined_text(c, text, 75.5, 19.5, size, "#5a1e04", line="#fff6c8", lw=2.2, face=FONT_COND,
                  align="center")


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
