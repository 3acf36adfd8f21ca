"""Editor toolbar strip and the program icons."""

import math

import numpy as np

from .core import (MAGENTA, OUTLINE, canvas, ellipse, fill_stroke, keyed, lin_grad, rad_grad, rrect,
                   shade, src, to_array, text_path)
from .monkeys import monkey

D = "#202020"


def _tool(c, i):
    c.translate(0.5, 0.5)
    if i == 0:      # lightning bolt
        c.move_to(13, 1)
        c.line_to(5, 13)
        c.line_to(11, 13)
        c.line_to(8, 22)
        c.line_to(18, 9)
        c.line_to(12, 9)
        c.line_to(16, 1)
        c.close_path()
        fill_stroke(c, "#ffd21f", "#8a5a08", lw=1.2)
    elif i == 1:    # play triangle
        c.move_to(6, 3)
        c.line_to(20, 11.5)
        c.line_to(6, 20)
        c.close_path()
        c.set_source(lin_grad(0, 3, 0, 20, [(0, "#8af06a"), (1, "#1e9a1e")]))
        c.fill_preserve()
        src(c, "#0e4a0e")
        c.set_line_width(1.2)
        c.stroke()
    elif i == 2:    # red cross
        for a in (math.pi / 4, -math.pi / 4):
            c.save()
            c.translate(11.5, 11.5)
            c.rotate(a)
            rrect(c, -10, -2.8, 20, 5.6, 2)
            c.restore()
        fill_stroke(c, "#e8282a", "#6a0a0a", lw=1.2)
    elif i == 3:    # open folder
        c.move_to(2, 6)
        c.line_to(8, 6)
        c.line_to(10, 8)
        c.line_to(20, 8)
        c.line_to(20, 19)
        c.line_to(2, 19)
        c.close_path()
        fill_stroke(c, "#e8b84a", "#6a4a0a", lw=1.1)
        c.move_to(5, 11)
        c.line_to(22, 11)
        c.line_to(19, 19)
        c.line_to(2, 19)
        c.close_path()
        fill_stroke(c, "#ffd870", "#6a4a0a", lw=1.1)
    elif i == 4:    # save disk
        rrect(c, 3, 3, 17, 17, 2)
        fill_stroke(c, "#3a6ac8", "#102a5a", lw=1.1)
        c.rectangle(6, 3, 11, 6)
        fill_stroke(c, "#f0f0f0", "#102a5a", lw=1)
        c.rectangle(6, 13, 11, 7)
        fill_stroke(c, "#d0d0d0", "#102a5a", lw=1)
    elif i == 5:    # new page
        c.move_to(5, 2)
        c.line_to(14, 2)
        c.line_to(19, 7)
        c.line_to(19, 21)
        c.line_to(5, 21)
        c.close_path()
        fill_stroke(c, "#ffffff", "#404040", lw=1.1)
        c.move_to(14, 2)
        c.line_to(14, 7)
        c.line_to(19, 7)
        fill_stroke(c, None, "#404040", lw=1)
    elif i == 6:    # grid
        c.rectangle(3, 3, 17, 17)
        fill_stroke(c, "#ffffff", "#404040", lw=1.1)
        for k in (8.7, 14.3):
            c.move_to(k, 3)
            c.line_to(k, 20)
            c.move_to(3, k)
            c.line_to(20, k)
        src(c, "#4a7ad8")
        c.set_line_width(1)
        c.stroke()
    elif i == 7:    # pencil
        c.save()
        c.translate(11.5, 11.5)
        c.rotate(-math.pi / 4)
        c.rectangle(-8, -2.8, 13, 5.6)
        fill_stroke(c, "#ffc83a", "#6a4a0a", lw=1)
        c.move_to(5, -2.8)
        c.line_to(10, 0)
        c.line_to(5, 2.8)
        c.close_path()
        fill_stroke(c, "#f4d8b0", "#6a4a0a", lw=1)
        c.rectangle(-10, -2.8, 2.5, 5.6)
        fill_stroke(c, "#f08aa0", "#6a4a0a", lw=1)
        c.restore()
    elif i == 8:    # eraser
        c.save()
        c.translate(11.5, 12)
        c.rotate(-math.pi / 5)
        rrect(c, -8, -4, 16, 8, 2)
        fill_stroke(c, "#f08aa0", "#6a2a3a", lw=1)
        c.rectangle(-8, -4, 6, 8)
        fill_stroke(c, "#4a7ad8", "#6a2a3a", lw=1)
        c.restore()
    elif i == 9:    # circling arrows
        for a0 in (0.3, math.pi + 0.3):
            c.new_path()
            c.arc(11.5, 11.5, 7.5, a0, a0 + 2.3)
            src(c, "#0e5a0e")
            c.set_line_width(4.2)
            c.stroke()
            c.arc(11.5, 11.5, 7.5, a0, a0 + 2.3)
            src(c, "#3ac83a")
            c.set_line_width(2.4)
            c.stroke()
            a1 = a0 + 2.3
            tx, ty = 11.5 + math.cos(a1) * 7.5, 11.5 + math.sin(a1) * 7.5
            c.move_to(tx + math.cos(a1) * 4, ty + math.sin(a1) * 4)
            c.line_to(tx - math.cos(a1) * 4, ty - math.sin(a1) * 4)
            c.line_to(tx - math.sin(a1) * 4.5, ty + math.cos(a1) * 4.5)
            c.close_path()
            fill_stroke(c, "#3ac83a", "#0e5a0e", lw=1)
    elif i == 10:   # magnifier
        ellipse(c, 9.5, 9.5, 6, 6)
        fill_stroke(c, "#d8f0ff", "#303030", lw=2)
        c.move_to(14, 14)
        c.line_to(20, 20)
        src(c, "#303030")
        c.set_line_width(3.5)
        c.stroke()
    elif i == 11:   # crate
        c.rectangle(3, 4, 17, 15)
        fill_stroke(c, "#c98a45", OUTLINE, lw=1.2)
        c.move_to(3, 4)
        c.line_to(20, 19)
        c.move_to(20, 4)
        c.line_to(3, 19)
        src(c, OUTLINE)
        c.set_line_width(1.2)
        c.stroke()
    elif i == 12:   # bonus capsule
        rrect(c, 2, 7, 19, 10, 5)
        fill_stroke(c, "#e8283c", "#400a0a", lw=1.2)
        c.move_to(11.5, 15)
        c.curve_to(7, 12, 8, 8.5, 11.5, 10.5)
        c.curve_to(15, 8.5, 16, 12, 11.5, 15)
        src(c, "#ffffff")
        c.fill()
    elif i == 13:   # ball
        ellipse(c, 11.5, 11.5, 8, 8)
        c.set_source(rad_grad(9, 8.5, 0.5, 9, [(0, "#ffffff"), (1, "#7a84a0")]))
        c.fill_preserve()
        src(c, "#202838")
        c.set_line_width(1.2)
        c.stroke()
    elif i == 14:   # loudspeaker
        c.move_to(3, 9)
        c.line_to(7, 9)
        c.line_to(13, 4)
        c.line_to(13, 19)
        c.line_to(7, 14)
        c.line_to(3, 14)
        c.close_path()
        fill_stroke(c, "#707070", "#202020", lw=1.2)
        for r in (4, 7):
            c.new_path()
            c.arc(13, 11.5, r, -0.8, 0.8)
            src(c, "#202020")
            c.set_line_width(1.5)
            c.stroke()
    elif i == 15:   # music note
        c.move_to(9, 17)
        c.line_to(9, 4)
        c.line_to(18, 2)
        c.line_to(18, 15)
        src(c, "#202020")
        c.set_line_width(2)
        c.stroke()
        ellipse(c, 7, 17, 3, 2.3)
        ellipse(c, 16, 15, 3, 2.3)
        fill_stroke(c, "#202020", None)
    elif i in (16, 17):  # undo / redo
        sg = 1 if i == 16 else -1
        c.save()
        if sg < 0:
            c.translate(23, 0)
            c.scale(-1, 1)
        c.new_path()
        c.arc(12, 13, 6.5, math.pi, 2 * math.pi)
        c.line_to(18.5, 18)
        src(c, "#2a5ab8")
        c.set_line_width(2.6)
        c.stroke()
        c.move_to(1.5, 12)
        c.line_to(5.5, 6)
        c.line_to(9.5, 12)
        c.close_path()
        fill_stroke(c, "#2a5ab8", None)
        c.restore()
    elif i == 18:   # copy
        for dx in (0, 5):
            c.rectangle(3 + dx, 3 + dx, 11, 13)
            fill_stroke(c, "#ffffff", "#404040", lw=1.1)
    elif i == 19:   # paste (clipboard)
        rrect(c, 4, 4, 15, 17, 2)
        fill_stroke(c, "#c98a45", OUTLINE, lw=1.1)
        c.rectangle(7, 8, 9, 10)
        fill_stroke(c, "#ffffff", "#404040", lw=1)
        c.rectangle(8, 2, 7, 4)
        fill_stroke(c, "#909090", "#404040", lw=1)
    elif i == 20:   # move up arrows
        for y0 in (3, 11):
            c.move_to(4, y0 + 8)
            c.line_to(11.5, y0)
            c.line_to(19, y0 + 8)
            src(c, "#2a5ab8")
            c.set_line_width(2.6)
            c.stroke()
    elif i == 21:   # help
        ellipse(c, 11.5, 11.5, 9, 9)
        fill_stroke(c, "#3a8ae8", "#102a5a", lw=1.2)
        text_path(c, "?", 11.5, 17, 15, align="center")
        src(c, "#ffffff")
        c.fill()
    elif i == 22:   # gear
        c.new_path()
        for k in range(16):
            a = k * math.pi / 8
            r = 10 if k % 2 == 0 else 7.5
            c.line_to(11.5 + math.cos(a) * r, 11.5 + math.sin(a) * r)
        c.close_path()
        fill_stroke(c, "#909098", "#303038", lw=1.1)
        ellipse(c, 11.5, 11.5, 3, 3)
        fill_stroke(c, "#e0e0e0", "#303038", lw=1)
    elif i == 23:   # monkey face
        monkey_face(c, 11.5, 12, 0.95)


def monkey_face(c, x, y, s):
    for side in (-1, 1):
        ellipse(c, x + side * 9 * s, y, 3.6 * s, 3.6 * s)
        fill_stroke(c, "#8b5a2b", OUTLINE, lw=1)
    ellipse(c, x, y, 9 * s, 8.6 * s)
    fill_stroke(c, "#8b5a2b", OUTLINE, lw=1.2)
    c.new_path()
    ellipse(c, x - 3 * s, y - 1.6 * s, 4 * s, 4 * s)
    ellipse(c, x + 3 * s, y - 1.6 * s, 4 * s, 4 * s)
    ellipse(c, x, y + 3 * s, 6.4 * s, 4.6 * s)
    src(c, "#f4c993")
    c.fill()
    for side in (-1, 1):
        ellipse(c, x + side * 2.9 * s, y - 2 * s, 1.3 * s, 1.6 * s)
        src(c, "#1b1008")
        c.fill()
    c.move_to(x - 3 * s, y + 3.8 * s)
    c.curve_to(x - 1.2 * s, y + 6 * s, x + 1.2 * s, y + 6 * s, x + 3 * s, y + 3.8 * s)
    src(c, OUTLINE)
    c.set_line_width(max(0.8, 0.8 * s))
    c.stroke()


def toolbar():
    out = np.zeros((24, 576, 3), np.uint8)
    for i in range(24):
        s, c = canvas(24, 24)
        _tool(c, i)
        out[:, i * 24:(i + 1) * 24] = keyed(s, key=MAGENTA)
    return out


def app_icon(n, editor):
    s, c = canvas(n, n)
    k = n / 64.0
    c.scale(k, k)
    ellipse(c, 32, 32, 30, 30)
    c.set_source(rad_grad(26, 24, 4, 34, [(0, "#8ae86a"), (1, "#1e8a2a")]))
    c.fill_preserve()
    src(c, OUTLINE)
    c.set_line_width(2.5)
    c.stroke()
    monkey_face(c, 32, 34, 2.4)
    if editor:
        c.save()
        c.translate(44, 46)
        c.rotate(-math.pi / 4)
        c.rectangle(-14, -4.5, 22, 9)
        fill_stroke(c, "#ffc83a", "#4a3004", lw=2)
        c.move_to(8, -4.5)
        c.line_to(16, 0)
        c.line_to(8, 4.5)
        c.close_path()
        fill_stroke(c, "#f4d8b0", "#4a3004", lw=2)
        c.restore()
    return to_array(s)
