"""Drawing helpers shared by every picture: cairo canvases, colour keying, file output."""

import io
import math
import os
import random
import struct

import cairo
import numpy as np
from PIL import Image

KEY = (0, 0, 255)          # the game's transparent colour
MAGENTA = (255, 0, 255)    # the editor toolbar's mask colour
OUTLINE = (0x3a, 0x22, 0x10)

FONT_SANS = "DejaVu Sans"
FONT_COND = "DejaVu Sans Condensed"


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgbf(c):
    if isinstance(c, str):
        c = hexc(c)
    return tuple(v / 255.0 for v in c[:3])


def mix(a, b, t):
    a = hexc(a) if isinstance(a, str) else a
    b = hexc(b) if isinstance(b, str) else b
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    c = hexc(c) if isinstance(c, str) else c
    if f <= 1:
        return tuple(int(v * f) for v in c)
    t = min(1.0, f - 1)
    return mix(c, (255, 255, 255), t)


def canvas(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, c


def src(c, col, a=1.0):
    r, g, b = rgbf(col)
    c.set_source_rgba(r, g, b, a)


def fill_stroke(c, fill, line=OUTLINE, lw=1.5, a=1.0):
    if fill is not None:
        src(c, fill, a)
        if line is not None:
            c.fill_preserve()
        else:
            c.fill()
    if line is not None:
        src(c, line, a)
        c.set_line_width(lw)
        c.stroke()


def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def ellipse(c, cx, cy, rx, ry):
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 1e-3), max(ry, 1e-3))
    c.new_sub_path()
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()


def lin_grad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        r, gg, b = rgbf(col)
        g.add_color_stop_rgb(off, r, gg, b)
    return g


def rad_grad(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(fx if fx is not None else cx, fy if fy is not None else cy, r0, cx, cy, r1)
    for st in stops:
        off, col = st[0], st[1]
        a = st[2] if len(st) > 2 else 1.0
        r, gg, b = rgbf(col)
        g.add_color_stop_rgba(off, r, gg, b, a)
    return g


def text_path(c, txt, x, y, size, face=FONT_SANS, bold=True, align="left", italic=False):
    c.select_font_face(face, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    ext = c.text_extents(txt)
    if align == "center":
        x -= ext.x_advance / 2
    elif align == "right":
        x -= ext.x_advance
    c.move_to(x, y)
    c.text_path(txt)
    return ext


def text_width(c, txt, size, face=FONT_SANS, bold=True):
    c.select_font_face(face, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    return c.text_extents(txt).x_advance


def fit_size(c, txt, maxw, size, face=FONT_SANS, bold=True):
    while size > 6 and text_width(c, txt, size, face, bold) > maxw:
        size -= 0.5
    return size


def outlined_text(c, txt, x, y, size, fill, line=OUTLINE, lw=3, face=FONT_SANS, align="left",
                  shadow=None, grad=None):
    if shadow:
        c.save()
        text_path(c, txt, x + shadow[0], y + shadow[1], size, face, align=align)
        src(c, (0, 0, 0), 0.35)
        c.set_line_width(lw)
        c.stroke_preserve()
        c.fill()
        c.restore()
    text_path(c, txt, x, y, size, face, align=align)
    src(c, line)
    c.set_line_width(lw)
    c.stroke_preserve()
    if grad is not None:
        c.set_source(grad)
    else:
        src(c, fill)
    c.fill()


def to_array(s):
    """Premultiplied cairo surface -> straight RGBA uint8 array (H, W, 4)."""
    s.flush()
    w, h, stride = s.get_width(), s.get_height(), s.get_stride()
    buf = np.ndarray((h, stride // 4, 4), np.uint8, buffer=s.get_data())[:, :w]
    bgra = buf.astype(np.float64)
    a = bgra[..., 3:4]
    safe = np.where(a > 0, a, 1)
    rgb = np.clip(np.round(bgra[..., [2, 1, 0]] * 255.0 / safe), 0, 255)
    out = np.zeros((h, w, 4), np.uint8)
    out[..., :3] = rgb.astype(np.uint8)
    out[..., 3] = bgra[..., 3].astype(np.uint8)
    return out


def from_array(arr):
    """Straight RGB(A) array -> cairo surface (for composing pictures into sheets)."""
    h, w = arr.shape[:2]
    if arr.shape[2] == 3:
        a = np.full((h, w), 255, np.uint8)
        rgb = arr
    else:
        a = arr[..., 3]
        rgb = arr[..., :3]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    buf = np.ndarray((h, stride // 4, 4), np.uint8, buffer=s.get_data())
    af = a.astype(np.float64) / 255.0
    for i, ch in enumerate((2, 1, 0)):
        buf[:, :w, i] = np.round(rgb[..., ch].astype(np.float64) * af).astype(np.uint8)
    buf[:, :w, 3] = a
    s.mark_dirty()
    return s


def is_near_key(rgb):
    r, g, b = rgb[..., 0].astype(int), rgb[..., 1].astype(int), rgb[..., 2].astype(int)
    return ((r >> 3) == 0) & ((g >> 2) == 0) & ((b >> 3) == 31)


def clear_of_key(rgb, keymask=None):
    """Move every non-key pixel whose RGB565 value would equal the key's off it."""
    near = is_near_key(rgb)
    if keymask is not None:
        near &= ~keymask
    rgb[near, 1] = 8
    return rgb


def keyed(s_or_arr, threshold=128, key=KEY):
    """Hard-edge a drawing against the key colour: alpha >= threshold keeps its colour."""
    arr = to_array(s_or_arr) if isinstance(s_or_arr, cairo.ImageSurface) else s_or_arr
    rgb = arr[..., :3].copy()
    mask = arr[..., 3] < threshold
    if key == KEY:
        clear_of_key(rgb)
    else:
        same = (rgb[..., 0] == key[0]) & (rgb[..., 1] == key[1]) & (rgb[..., 2] == key[2])
        rgb[same, 1] = np.where(rgb[same, 1] > 0, rgb[same, 1] - 1, 1)
    rgb[mask] = key
    return rgb


def opaque(s_or_arr, bg=(0, 0, 0)):
    arr = to_array(s_or_arr) if isinstance(s_or_arr, cairo.ImageSurface) else s_or_arr
    if arr.shape[2] == 3:
        return arr.copy()
    a = arr[..., 3:4].astype(np.float64) / 255.0
    rgb = arr[..., :3].astype(np.float64) * a + np.array(bg, np.float64) * (1 - a)
    return np.round(rgb).astype(np.uint8)


def paste_keyed(dst, src_rgb, x, y, key=KEY):
    """Copy the non-key pixels of src into dst (both RGB arrays)."""
    h, w = src_rgb.shape[:2]
    region = dst[y:y + h, x:x + w]
    m = ~((src_rgb[..., 0] == key[0]) & (src_rgb[..., 1] == key[1]) & (src_rgb[..., 2] == key[2]))
    region[m] = src_rgb[m]


class Writer:
    """Writes every output file once, remembering what was written for the contact sheet."""

    def __init__(self, root):
        self.root = root
        self.written = []      # (relpath, array) of pictures
        self.files = []

    def path(self, rel):
        p = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def png(self, rel, arr, show=True):
        mode = "RGBA" if arr.shape[2] == 4 else "RGB"
        img = Image.fromarray(np.ascontiguousarray(arr), mode)
        bio = io.BytesIO()
        img.save(bio, "PNG", optimize=False, compress_level=9)
        self._write(rel, bio.getvalue())
        if show:
            self.written.append((rel, arr))

    def jpeg(self, rel, arr):
        img = Image.fromarray(np.ascontiguousarray(arr[..., :3]), "RGB")
        bio = io.BytesIO()
        img.save(bio, "JPEG", quality=92, optimize=False, progressive=False, subsampling=0)
        self._write(rel, bio.getvalue())
        self.written.append((rel, arr))

    def bmp24(self, rel, arr):
        """A plain bottom-up 24-bit BMP, written field by field."""
        h, w = arr.shape[:2]
        row = (w * 3 + 3) & ~3
        data = bytearray()
        for yy in range(h - 1, -1, -1):
            line = np.ascontiguousarray(arr[yy][:, [2, 1, 0]]).tobytes()
            data += line + b"\0" * (row - w * 3)
        head = b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        self._write(rel, head + info + bytes(data))
        self.written.append((rel, arr))

    def text(self, rel, s):
        self._write(rel, s.encode("utf-8"))

    def _write(self, rel, data):
        p = self.path(rel)
        tmp = p + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, p)
        self.files.append(rel)


def rng(name):
    """A random source fixed by a name, so every picture is reproducible on its own."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) & 0xFFFFFFFF
    return random.Random(seed)
