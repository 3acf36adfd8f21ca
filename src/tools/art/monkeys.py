"""The monkeys: the two bat carriers, their plank, the gun crew and the big panel monkey."""

import math

from .core import (OUTLINE, canvas, ellipse, fill_stroke, keyed, rrect, src, lin_grad, shade)

FUR = "#8b5a2b"
FUR_D = "#5f3a18"
SKIN = "#f4c993"
SKIN_D = "#d69a5c"
WOOD = "#c98a45"
WOOD_D = "#8a5526"
WOOD_L = "#e8b374"

IDLE = 36


def _elbow(p0, p1, l1, l2, bend):
    """Two-segment reach from p0 to p1; bend = +1/-1 picks the side the joint bulges to."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    d = math.hypot(dx, dy)
    d = max(1e-3, min(d, l1 + l2 - 1e-3))
    a = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, l1 * l1 - a * a))
    ux, uy = dx / d, dy / d
    mx, my = p0[0] + ux * a, p0[1] + uy * a
    return (mx - uy * h * bend, my + ux * h * bend)


def _limb(c, pts, w, col=FUR):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    src(c, OUTLINE)
    c.set_line_width(w + 2.0)
    c.stroke_preserve()
    src(c, col)
    c.set_line_width(w)
    c.stroke()


def monkey(c, hip, s, hands, feet, expr="happy", blink=False, lean=0.0, tail=0.0, head_tilt=0.0,
           arms_behind=True, crossed=False, tear=None, sit=False):
    """One cartoon monkey.  hip is its hip point; hands and feet are absolute points; s is the
    size (1 = the small bat carriers)."""
    hx, hy = hip
    shoulder_y = hy - 15 * s
    sl = (hx - 5 * s + lean, shoulder_y)
    sr = (hx + 5 * s + lean, shoulder_y)
    head = (hx + lean * 1.3, hy - 27 * s)
    arm = 18.5 * s
    leg = 8.5 * s
    lw_arm = 3.4 * s
    lw_leg = 4.0 * s

    # tail
    c.move_to(hx, hy - 1 * s)
    c.curve_to(hx + (10 + 4 * tail) * s, hy + 2 * s, hx + (14 + 3 * tail) * s, hy - 12 * s,
               hx + (9 + 6 * tail) * s, hy - 16 * s)
    src(c, OUTLINE)
    c.set_line_width(2.6 * s + 2)
    c.stroke_preserve()
    src(c, FUR_D)
    c.set_line_width(2.6 * s)
    c.stroke()

    # legs
    for side, foot in ((-1, feet[0]), (1, feet[1])):
        h0 = (hx + side * 3.2 * s, hy)
        knee = _elbow(h0, foot, leg, leg, -side if not sit else side)
        _limb(c, [h0, knee, foot], lw_leg)
        ellipse(c, foot[0] + side * 1.2 * s, foot[1], 3.2 * s, 2.2 * s)
        fill_stroke(c, SKIN_D, lw=1.0)

    def arms():
        if crossed:
            for side in (-1, 1):
                sh = sl if side < 0 else sr
                el = (sh[0] + side * 2.5 * s, sh[1] + 9 * s)
                hand = (hx - side * 5.5 * s + lean, sh[1] + 5.5 * s)
                _limb(c, [sh, el, hand], lw_arm)
                ellipse(c, hand[0], hand[1], 2.5 * s, 2.2 * s)
                fill_stroke(c, SKIN_D, lw=1.0)
            return
        for side, hand in ((-1, hands[0]), (1, hands[1])):
            sh = sl if side < 0 else sr
            el = _elbow(sh, hand, arm, arm, side)
            _limb(c, [sh, el, hand], lw_arm)
            ellipse(c, hand[0], hand[1], 2.6 * s, 2.3 * s)
            fill_stroke(c, SKIN_D, lw=1.0)

    if arms_behind:
        arms()
    # body
    ellipse(c, hx + lean * 0.5, hy - 8.5 * s, 6.8 * s, 10 * s)
    fill_stroke(c, FUR, lw=1.4)
    ellipse(c, hx + lean * 0.5, hy - 7 * s, 4.2 * s, 6.5 * s)
    fill_stroke(c, SKIN, None)
    if not arms_behind:
        arms()

    # head
    c.save()
    c.translate(*head)
    c.rotate(head_tilt)
    for side in (-1, 1):
        ellipse(c, side * 8.6 * s, -0.5 * s, 3.6 * s, 3.6 * s)
        fill_stroke(c, FUR, lw=1.2)
        ellipse(c, side * 8.6 * s, -0.5 * s, 2.1 * s, 2.1 * s)
        fill_stroke(c, SKIN_D, None)
    ellipse(c, 0, 0, 8.6 * s, 8.2 * s)
    fill_stroke(c, FUR, lw=1.4)
    # face mask: two brow lobes and a muzzle
    c.new_path()
    ellipse(c, -3.0 * s, -1.6 * s, 3.9 * s, 3.9 * s)
    ellipse(c, 3.0 * s, -1.6 * s, 3.9 * s, 3.9 * s)
    ellipse(c, 0, 3.0 * s, 6.2 * s, 4.4 * s)
    src(c, SKIN)
    c.fill()
    # eyes
    for side in (-1, 1):
        ex, ey = side * 2.9 * s, -2.0 * s
        if blink or expr == "squint":
            c.move_to(ex - 1.9 * s, ey)
            c.line_to(ex + 1.9 * s, ey)
            src(c, OUTLINE)
            c.set_line_width(max(1.0, 0.9 * s))
            c.stroke()
            continue
        if expr == "cheer":
            c.move_to(ex - 1.9 * s, ey + 0.6 * s)
            c.curve_to(ex - 1 * s, ey - 1.6 * s, ex + 1 * s, ey - 1.6 * s, ex + 1.9 * s, ey + 0.6 * s)
            src(c, OUTLINE)
            c.set_line_width(max(1.0, 1.0 * s))
            c.stroke()
            continue
        ry = 2.6 * s if expr != "surprise" else 3.0 * s
        ellipse(c, ex, ey, 2.0 * s, ry)
        fill_stroke(c, "#ffffff", lw=max(0.8, 0.6 * s))
        py = ey + (0.9 * s if expr == "sad" else 0.2 * s)
        ellipse(c, ex + 0.2 * s, py, 1.15 * s, 1.35 * s)
        src(c, "#1b1008")
        c.fill()
        if s > 1.1:
            ellipse(c, ex - 0.2 * s, py - 0.6 * s, 0.4 * s, 0.4 * s)
            src(c, "#ffffff")
            c.fill()
        if expr in ("sad", "determined"):
            c.move_to(ex - side * 2.2 * s, ey - (2.2 if expr == "sad" else 3.6) * s)
            c.line_to(ex + side * 2.0 * s, ey - (3.8 if expr == "sad" else 2.4) * s)
            src(c, OUTLINE)
            c.set_line_width(max(1.0, 0.8 * s))
            c.stroke()
    # nose
    for side in (-1, 1):
        ellipse(c, side * 0.9 * s, 1.6 * s, 0.5 * s, 0.4 * s)
        src(c, FUR_D)
        c.fill()
    # mouth
    src(c, OUTLINE)
    c.set_line_width(max(1.0, 0.8 * s))
    if expr in ("happy", "determined"):
        c.move_to(-2.8 * s, 3.6 * s)
        c.curve_to(-1.2 * s, 5.6 * s, 1.2 * s, 5.6 * s, 2.8 * s, 3.6 * s)
        c.stroke()
    elif expr == "squint":
        c.move_to(-2.4 * s, 4.4 * s)
        c.line_to(2.4 * s, 4.4 * s)
        c.stroke()
    elif expr in ("surprise",):
        ellipse(c, 0, 4.6 * s, 1.6 * s, 1.9 * s)
        fill_stroke(c, "#7a1d12", lw=max(0.8, 0.7 * s))
    elif expr == "cheer":
        c.move_to(-3.6 * s, 3.2 * s)
        c.curve_to(-2 * s, 7.8 * s, 2 * s, 7.8 * s, 3.6 * s, 3.2 * s)
        c.close_path()
        fill_stroke(c, "#8c2316", lw=max(0.8, 0.7 * s))
        ellipse(c, 0, 5.6 * s, 1.6 * s, 0.9 * s)
        src(c, "#f07a6a")
        c.fill()
    elif expr == "sad":
        c.move_to(-2.6 * s, 5.4 * s)
        c.curve_to(-1.2 * s, 3.6 * s, 1.2 * s, 3.6 * s, 2.6 * s, 5.4 * s)
        c.stroke()
    if tear is not None:
        tx, ty = -3.6 * s, -0.4 * s + tear * 6 * s
        c.move_to(tx, ty - 1.6 * s)
        c.curve_to(tx + 1.3 * s, ty, tx + 1.1 * s, ty + 1.3 * s, tx, ty + 1.3 * s)
        c.curve_to(tx - 1.1 * s, ty + 1.3 * s, tx - 1.3 * s, ty, tx, ty - 1.6 * s)
        fill_stroke(c, "#9fdcff", "#2d6fa0", lw=0.8)
    c.restore()


# ---- the bat carriers -------------------------------------------------------------------

_HIT_R = [1.0, .85, .6, .35, .12, -.08, -.14, -.07, 0.0]
_HIT_L = [1.0, .9, .7, .45, .2, 0.0, -.12, -.12, -.05, 0.0]
_HIT_C = [1.0, .9, .7, .45, .2, 0.0, -.12, -.12, -.05, 0.0]

MONKEY_X = (20.0, 51.0)
FEET_Y = 75.5
PLANK_TOP = 8.0
PLANK_THICK = 7.0


def carrier_state(n):
    """Pose of the two monkeys and the plank in frame n (0..64), in the monkeys' frame."""
    st = {"bob": 0.0, "tilt": 0.0, "sway": [0.0, 0.0], "squat": [0.0, 0.0],
          "expr": ["happy", "happy"], "blink": [False, False], "tail": [0.0, 0.0]}
    if n < IDLE:
        ph = 2 * math.pi * n / IDLE
        st["sway"] = [1.4 * math.sin(ph), 1.4 * math.sin(ph + 0.9)]
        st["bob"] = 0.7 * math.sin(2 * ph)
        st["tilt"] = 0.9 * math.sin(ph)
        st["tail"] = [math.sin(ph), math.sin(ph + 2.0)]
        st["blink"] = [n in (11, 12), n in (27, 28)]
        return st
    if n <= 44:
        k, a = n - 36, _HIT_R[n - 36]
        st["tilt"], st["bob"] = 3.2 * a, 1.0 * a
        st["squat"] = [1.0 * a, 3.2 * a]
        st["expr"] = ["happy", "surprise" if k < 4 else "happy"]
        st["tail"] = [0.5 * a, -1.5 * a]
    elif n <= 54:
        k, a = n - 45, _HIT_L[n - 45]
        st["tilt"], st["bob"] = -3.2 * a, 1.0 * a
        st["squat"] = [3.2 * a, 1.0 * a]
        st["expr"] = ["surprise" if k < 4 else "happy", "happy"]
        st["tail"] = [-1.5 * a, 0.5 * a]
    else:
        k, a = n - 55, _HIT_C[n - 55]
        st["bob"] = 3.0 * a
        st["squat"] = [3.0 * a, 3.0 * a]
        e = "surprise" if k < 3 else "happy"
        st["expr"] = [e, e]
        st["tail"] = [-a, a]
    return st


def plank_top(st, x):
    return PLANK_TOP + st["bob"] + st["tilt"] * (x - 35.5) / 35.5


def draw_carriers(c, st, ox=0.0, oy=0.0, lift=0.0, expr=None):
    for i, mx in enumerate(MONKEY_X):
        sw = st["sway"][i]
        hip = (ox + mx + sw * 0.5, oy + 61.5 + st["squat"][i] - lift * 0.5)
        hands = []
        for side in (-1, 1):
            hxp = mx + side * 4.5 + sw * 0.3
            hands.append((ox + hxp, oy + plank_top(st, hxp) + PLANK_THICK + 0.8 - lift))
        feet = [(ox + mx - 4.0, oy + FEET_Y), (ox + mx + 4.0, oy + FEET_Y)]
        monkey(c, hip, 1.0, hands, feet, expr=(expr or st["expr"][i]), blink=st["blink"][i],
               lean=sw * 0.6, tail=st["tail"][i] * (1 if i == 0 else -1))


def draw_plank(c, st, x0, x1, dx, dy, kind, lift=0.0):
    """The plank from monkey-frame x0 to x1, drawn shifted by (dx, dy) into its own frame."""
    ya = plank_top(st, x0) - lift
    yb = plank_top(st, x1) - lift
    t = PLANK_THICK
    c.save()
    c.translate(dx, dy)
    c.new_path()
    r = 2.5
    c.move_to(x0 + r, ya)
    c.line_to(x1 - r, yb)
    c.curve_to(x1, yb, x1, yb, x1, yb + r)
    c.line_to(x1, yb + t - r)
    c.curve_to(x1, yb + t, x1, yb + t, x1 - r, yb + t)
    c.line_to(x0 + r, ya + t)
    c.curve_to(x0, ya + t, x0, ya + t, x0, ya + t - r)
    c.line_to(x0, ya + r)
    c.curve_to(x0, ya, x0, ya, x0 + r, ya)
    c.close_path()
    base = {"S": "#d99a4e", "M": WOOD, "L": "#b97a3a", "G": "#9c8c7a"}[kind]
    c.set_source(lin_grad(0, ya, 0, ya + t, [(0, shade(base, 1.35)), (0.45, base), (1, shade(base, 0.7))]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(1.2)
    c.stroke()
    # a dark rim along the lower and right edges gives the plank depth
    c.move_to(x0 + 2.5, ya + t - 1.6)
    c.line_to(x1 - 1.6, yb + t - 1.6)
    c.line_to(x1 - 1.6, yb + 2.0)
    src(c, shade(base, 0.45))
    c.set_line_width(1.5)
    c.stroke()
    # grain and nails
    src(c, shade(base, 0.72))
    c.set_line_width(0.8)
    for gx in range(int(x0) + 9, int(x1) - 6, 13):
        fy = ya + (yb - ya) * (gx - x0) / max(1, (x1 - x0))
        c.move_to(gx, fy + 3.0)
        c.line_to(gx + 6, fy + 3.4)
        c.stroke()
    for nx in (x0 + 4, x1 - 4):
        fy = ya + (yb - ya) * (nx - x0) / max(1, (x1 - x0))
        ellipse(c, nx, fy + t / 2, 1.0, 1.0)
        src(c, "#4a4a4a")
        c.fill()
    if kind == "S":
        for gx in (x0 + 12, x1 - 12):
            fy = ya + (yb - ya) * (gx - x0) / max(1, (x1 - x0))
            c.rectangle(gx - 2, fy + 0.6, 4, t - 1.2)
            src(c, "#f6e04a")
            c.fill()
    if kind == "L":
        for gx in (x0 + 10, (x0 + x1) / 2, x1 - 10):
            fy = ya + (yb - ya) * (gx - x0) / max(1, (x1 - x0))
            c.rectangle(gx - 1.5, fy + 0.5, 3, t - 1)
            src(c, "#6c8f3a")
            c.fill()
    if kind == "G":
        # the little cannon, standing on the plank
        gx = 27.0
        fy = ya + (yb - ya) * (gx - x0) / max(1, (x1 - x0))
        rrect(c, gx - 3.6, fy - 17.0, 7.2, 17.5, 2.0)
        c.set_source(lin_grad(gx - 3.6, 0, gx + 3.6, 0, [(0, "#2d2d33"), (0.4, "#8d8d99"), (1, "#232328")]))
        c.fill_preserve()
        src(c, OUTLINE)
        c.set_line_width(1.1)
        c.stroke()
        c.rectangle(gx - 4.6, fy - 18.0, 9.2, 3.0)
        fill_stroke(c, "#55555e", lw=1.0)
        ellipse(c, gx, fy - 1.0, 5.5, 2.6)
        fill_stroke(c, "#6b4a2a", lw=1.0)
    c.restore()


BATS = {  # name: (width, displayAdjustment, adjustY, kind)
    "batteS.png": (60, 3, 2, "S"),
    "batteM.png": (71, 0, 1, "M"),
    "batteL.png": (81, -5, 0, "L"),
    "gunbat.png": (71, 0, 1, "G"),
}
BAT_H = 20


def carriers_sheet():
    import numpy as np
    out = np.zeros((400, 923, 3), np.uint8)
    for n in range(65):
        s, c = canvas(71, 80)
        draw_carriers(c, carrier_state(n))
        out[(n // 13) * 80:(n // 13 + 1) * 80, (n % 13) * 71:(n % 13 + 1) * 71] = keyed(s)
    return out


def bat_sheet(name):
    import numpy as np
    w, adj, ady, kind = BATS[name]
    out = np.zeros((13 * BAT_H, 5 * w, 3), np.uint8)
    for n in range(65):
        s, c = canvas(w, BAT_H)
        # monkey frame y -> bat frame y: the bat is drawn at 463 + adjY, the monkeys at 465
        draw_plank(c, carrier_state(n), adj + 0.6, adj + w - 0.6, -adj, 2 - ady, kind)
        out[(n // 5) * BAT_H:(n // 5 + 1) * BAT_H, (n % 5) * w:(n % 5 + 1) * w] = keyed(s)
    return out


def _gun_lift(k):
    if k <= 6:
        t = k / 6.0
        return 6.0 * t * t * (3 - 2 * t)
    if k in (9,):
        return 2.5
    if k == 10:
        return 4.0
    if k == 11:
        return 5.3
    if k <= 18:
        return 6.0
    t = (27 - k) / 9.0
    return 6.0 * t * t * (3 - 2 * t)


def gun_sheet():
    """Seven by four cells of 80 x 130: raise, fire at step 8, recoil, hold (18), lower."""
    import numpy as np
    from .items import flash, puff
    W, H = 80, 130
    ox, oy = -8.0, 49.0
    out = np.zeros((4 * H, 7 * W, 3), np.uint8)
    base = carrier_state(0)
    for k in range(28):
        st = dict(base)
        st["sway"] = [0.0, 0.0]
        st["tilt"] = 0.0
        st["bob"] = 0.0
        st["blink"] = [False, False]
        lift = _gun_lift(k)
        s, c = canvas(W, H)
        expr = "determined" if 4 <= k <= 8 else ("squint" if 9 <= k <= 11 else "happy")
        if k == 0 or k == 27:
            expr = None
        # smoke from the shot rises over the next steps
        if 9 <= k <= 17:
            age = k - 9
            for j, (px, py, r) in enumerate(((19, 30, 4.5), (15, 24, 3.5), (23, 20, 3.0))):
                rr = r + age * 0.7
                if age < 8 - j:
                    puff(c, ox + 27 + (px - 19) + age * (0.4 if j % 2 else -0.4),
                         py - age * 3.0, rr, 0.95)
        draw_carriers(c, st, ox, oy, lift=lift, expr=expr)
        draw_plank(c, st, 0.6, 70.4, ox, oy, "G", lift=lift)
        if k == 8:
            flash(c, 19, 31, 9.0)
        out[(k // 7) * H:(k // 7 + 1) * H, (k % 7) * W:(k % 7 + 1) * W] = keyed(s)
    return out


# ---- the big monkey in the score panel ----------------------------------------------------

def win_sheet():
    import numpy as np
    W, H = 77, 75
    out = np.zeros((9 * H, 6 * W, 3), np.uint8)
    for n in range(54):
        ph = 2 * math.pi * n / 54
        jump = abs(math.sin(3 * ph)) * 5.0            # three hops a loop
        wave = math.sin(6 * ph)
        s, c = canvas(W, H)
        S = 1.28
        hip = (38.5, 52.0 - jump)
        feet_y = 70.0 - jump * 0.8
        hands = [(38.5 - 17 + wave * 3.0, 13.0 - jump + wave * 2.5),
                 (38.5 + 17 + wave * 3.0, 13.0 - jump - wave * 2.5)]
        feet = [(33.0, feet_y), (44.0, feet_y)]
        monkey(c, hip, S, hands, feet, expr="cheer" if n % 18 < 12 else "happy",
               lean=wave * 1.2, tail=math.sin(ph * 3), head_tilt=0.08 * wave)
        # a flying banana sparkle to make the cheer read at a glance
        for j in range(3):
            a = ph * 2 + j * 2.1
            sx, sy = 38.5 + math.cos(a) * 31, 16 + math.sin(a) * 10
            _spark(c, sx, sy, 2.6 + 0.8 * math.sin(ph * 6 + j))
        out[(n // 6) * H:(n // 6 + 1) * H, (n % 6) * W:(n % 6 + 1) * W] = keyed(s)
    return out


def _spark(c, x, y, r):
    c.move_to(x, y - r * 1.6)
    for i in range(1, 8):
        a = -math.pi / 2 + i * math.pi / 4
        rr = r * 1.6 if i % 2 == 0 else r * 0.5
        c.line_to(x + math.cos(a) * rr, y + math.sin(a) * rr)
    c.close_path()
    fill_stroke(c, "#fff27a", "#c77b12", lw=0.8)


def lose_sheet():
    import numpy as np
    W, H = 78, 69
    out = np.zeros((9 * H, 6 * W, 3), np.uint8)
    for n in range(54):
        ph = 2 * math.pi * n / 54
        shake = math.sin(2 * ph) * 0.12
        sigh = math.sin(ph)
        s, c = canvas(W, H)
        S = 1.22
        # sits on the window's ledge, which is at the same screen height as the cheering monkey's feet
        hip = (39.0, 58.0 + sigh * 0.8)
        feet = [(30.0, 65.0), (48.0, 65.0)]
        tear = ((n % 27) / 27.0) if n % 27 < 20 else None
        monkey(c, hip, S, None, feet, expr="sad", crossed=True, arms_behind=False,
               head_tilt=shake, tail=-0.5 + 0.3 * sigh, tear=tear, sit=True, lean=sigh * 0.4)
        out[(n // 6) * H:(n // 6 + 1) * H, (n % 6) * W:(n % 6 + 1) * W] = keyed(s)
    return out
