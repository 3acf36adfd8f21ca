#!/usr/bin/python3
"""Writes docs/art/levels.png (the first frame of every level, captured with tamzo-headless)
and docs/levels.md (bricks, coverage, unbreakable pieces, mirror symmetry and physics per level,
from the text sources).

Usage: /usr/bin/python3 src/tools/gen_level_docs.py HEADLESS [--out ROOT]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_levels  # noqa: E402

FIELD = (616, 400)    # the field x 170-786 down to y 400, where walls may stand


def level_stats(path):
    head, bricks = {}, []
    with open(path) as f:
        for line in f:
            w = line.split("#")[0].split()
            if not w:
                continue
            if w[0] == "brick":
                res = int(next((o[4:] for o in w[4:] if o.startswith("res=")), "0"))
                bricks.append((w[1], int(w[2]), int(w[3]), res))
            else:
                head[w[0]] = w[1]
    return head, bricks


def coverage_and_symmetry(bricks, sizes):
    """Coverage of the field, and the share of the wall's cells whose left-right mirror cell
    holds the same piece."""
    grid = np.zeros((FIELD[1] // 25, FIELD[0] // 25), np.int32)
    ids = {}
    for name, x, y, _res in bricks:
        cw, ch = sizes[name]
        c0, r0 = (x - 170) // 25, y // 25
        grid[r0:r0 + ch, c0:c0 + cw * 2] = ids.setdefault(name, len(ids) + 1)
    occ = grid[:, 0:24]   # the wall's 12 cells of 50 from x 178, in 25-px columns
    filled = occ > 0
    mirrored = (filled & (occ == occ[:, ::-1])).sum()
    return 100.0 * (grid > 0).sum() * 625 / (FIELD[0] * FIELD[1]), 100.0 * mirrored / max(1, filled.sum())


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("headless")
    ap.add_argument("--out", default=os.path.dirname(os.path.dirname(HERE)))
    a = ap.parse_args()
    root = os.path.abspath(a.out)
    sizes = {k: (w, h) for k, (w, h) in gen_levels.SIZES.items()}
    rows, shots = [], []
    with tempfile.TemporaryDirectory(prefix="tamzo-levels-") as tmp:
        os.symlink(os.path.join(root, "data"), os.path.join(tmp, "data"))
        os.symlink(os.path.join(root, "data", "Tamzo.ini"), os.path.join(tmp, "Tamzo.ini"))
        with open(os.path.join(tmp, "s.txt"), "w") as f:
            f.write("200 capture %s\n" % os.path.join(tmp, "shot.png"))
        for n in range(1, 25):
            subprocess.run([a.headless, "--root", tmp, "--game", str(n), "--script",
                            os.path.join(tmp, "s.txt"), "--frames", "201"], check=True,
                           capture_output=True)
            shots.append(Image.open(os.path.join(tmp, "shot.png")).convert("RGB").copy())
            head, bricks = level_stats(os.path.join(root, "data/levels/src/level%02d.txt" % n))
            cov, sym = coverage_and_symmetry(bricks, sizes)
            unb = sum(1 for b in bricks if b[3] >= 100)
            title = gen_levels.LEVELS[n - 1][0]
            rows.append((n, title, head["island"], head["bricks"], head["music"], len(bricks), unb, cov, sym,
                         head["maxspeed"], head["gravity"], head["increment"]))
    tw, th = 200, 150
    sheet = Image.new("RGB", (6 * tw, 4 * (th + 16)), (40, 40, 40))
    d = ImageDraw.Draw(sheet)
    for i, im in enumerate(shots):
        x, y = (i % 6) * tw, (i // 6) * (th + 16)
        sheet.paste(im.resize((tw, th), Image.LANCZOS), (x, y))
        d.text((x + 4, y + th + 2), "%d %s" % (i + 1, rows[i][1]), fill=(255, 255, 255))
    sheet.save(os.path.join(root, "docs/art/levels.png"), optimize=True)
    counts = [r[5] for r in rows]
    lines = ["# The levels", "",
             "Written by `src/tools/gen_level_docs.py` from the sources that `src/tools/gen_levels.py`",
             "draws; `docs/art/levels.png` shows every level's first frame. Six worlds of four levels:",
             "each opens with a breather and ends with its hardest, densest wall (top speed, gravity and",
             "the speed gained at each bat hit climb in a sawtooth), level 24 the hardest of all.",
             "Coverage is the share of the field (x 170-786, y 0-400) the wall covers; mirror is the",
             "share of the wall's cells whose mirror cell (left-right) holds the same piece.",
             "",
             "Bricks: median %g, from %d to %d; %d of the 20 levels from world 2 on use unbreakable pieces." % (
                 statistics.median(counts), min(counts), max(counts),
                 sum(1 for r in rows[4:] if r[6])),
             "",
             "| level | title | background | bricks set | tune | bricks | unbreakable | coverage | mirror | top speed | gravity | speed gain |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append("| %d | %s | %s | %s | %s | %d | %d | %.0f %% | %.0f %% | %s | %s | %s |" % r)
    lines += ["", "The playability check (`levels_playability`) holds every level to 30 % or more of its",
              "breakable bricks for the demo driver in 20000 frames.", ""]
    with open(os.path.join(root, "docs/levels.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
