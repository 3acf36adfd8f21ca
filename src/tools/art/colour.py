"""Colour distances as the capsule and brick checks measure them: CIE 1976 dE in CIELAB (D65).

Shared by the picture generator (which writes the tables in docs/art/) and tests/gen.
"""

import numpy as np

DE_MIN = 25.0          # capsules from each other and from the backgrounds; bricks from theirs
CLUSTER_STEP = 6.0     # background colours are grouped in Lab cells of this size...
CLUSTER_SHARE = 0.02   # ...and a cell counts when it covers this share of the area


def lab(rgb):
    """sRGB (..., 3) in 0..255 -> CIELAB (..., 3)."""
    a = np.asarray(rgb, np.float64) / 255.0
    a = np.where(a <= 0.04045, a / 12.92, ((a + 0.055) / 1.055) ** 2.4)
    m = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
    xyz = a @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 216 / 24389, np.cbrt(xyz), (24389 / 27 * xyz + 16) / 116)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]),
                     200 * (f[..., 1] - f[..., 2])], -1)


def delta_e(a, b):
    return float(np.sqrt(((np.asarray(a, np.float64) - np.asarray(b, np.float64)) ** 2).sum()))


def main_colours(rgb):
    """The Lab colours covering at least CLUSTER_SHARE of an RGB area, with their shares."""
    q = np.round(lab(rgb.reshape(-1, 3)) / CLUSTER_STEP).astype(int)
    keys, counts = np.unique(q, axis=0, return_counts=True)
    share = counts / float(len(q))
    keep = share >= CLUSTER_SHARE
    return keys[keep] * CLUSTER_STEP, share[keep]


def capsule_body(sheet, x, y):
    """A capsule's body colour: the mean of the flat band left of its symbol."""
    return sheet[y + 6:y + 15, x + 3:x + 10, :3].reshape(-1, 3).mean(0)


def piece_colour(sheet, x1, y1, x2, y2, key=(0, 0, 255)):
    """A brick piece's mean Lab colour over its drawn pixels."""
    px = sheet[y1:y2, x1:x2, :3].reshape(-1, 3)
    m = ~((px[:, 0] == key[0]) & (px[:, 1] == key[1]) & (px[:, 2] == key[2]))
    return lab(px[m]).mean(0)
