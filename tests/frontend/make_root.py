#!/usr/bin/env python3
"""Builds a game folder for the front-end replays: the source data (linked), a Tamzo.ini that
lists LEVELS empty levels, and optional player files.

usage: make_root.py SOURCE_DIR ROOT LEVELS [--scores S1,S2,...] [--allowed N] [--volumes SAMPLE,MUSIC]
       [--wall 1]   (level 1, or every level with 'all', gets a row of crates)
"""
import os
import shutil
import struct
import sys

# The shared module is imported from the source tree, which a test never writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "replay"))
from replaylib import int_bytes, score_bytes  # noqa: E402


def map_record(wall):
    # Without bricks the wall counts as cleared on the first frame; with `wall`, a row of
    # one-hit crates across the field gives a game that scores.
    rec = bytearray(13052)
    struct.pack_into("<fff", rec, 0, 0.0, 5.0, 0.5)
    for off, text in ((12, b"island1.png"), (272, b"briks1.png"), (532, b""), (792, b"herbe.png")):
        rec[off:off + len(text)] = text
    if wall:
        for i in range(15):
            cell = 1052 + 60 * i
            x, y, w, h = 170.0 + 40 * i, 150.0, 40.0, 20.0
            struct.pack_into("<hhhhh", rec, cell, 1, 0, 40, 0, 20)
            struct.pack_into("<ffff", rec, cell + 12, x, y, x + w, y + h)
            rec[cell + 28] = 1
            rec[cell + 29] = 1
            struct.pack_into("<ffff", rec, cell + 32, w / 2, h / 2, w, h)
            struct.pack_into("<hhh", rec, cell + 48, -1, 0, 1)
    return bytes(rec)


def main(argv):
    src, root, levels = os.path.abspath(argv[1]), argv[2], int(argv[3])
    opts = dict(zip(argv[4::2], argv[5::2]))
    if os.path.exists(root):
        shutil.rmtree(root)
    data = os.path.join(root, "data")
    os.makedirs(os.path.join(data, "levels", "maps"))
    for entry in os.listdir(os.path.join(src, "data")):
        if entry not in ("levels", "Tamzo.ini"):
            os.symlink(os.path.join(src, "data", entry), os.path.join(data, entry))
    for entry in os.listdir(os.path.join(src, "data", "levels")):
        if entry != "maps":
            os.symlink(os.path.join(src, "data", "levels", entry), os.path.join(data, "levels", entry))
    ini = []
    with open(os.path.join(src, "data", "Tamzo.ini"), encoding="latin-1") as f:
        for line in f.read().splitlines():
            if line.strip().lower().startswith("levelcount"):
                line = "levelcount=%d" % levels
            ini.append(line)
            if line.strip().upper() == "[LEVELS]":
                ini += ["L%d=empty%d.shi" % (i, i) for i in range(1, levels + 1)]
    with open(os.path.join(root, "Tamzo.ini"), "w", encoding="latin-1") as f:
        f.write("\r\n".join(ini) + "\r\n")
    for i in range(1, levels + 1):
        with open(os.path.join(data, "levels", "maps", "empty%d.shi" % i), "wb") as f:
            f.write(map_record(opts.get("--wall") == "all" or (opts.get("--wall") == "1" and i == 1)))
    if "--scores" in opts:
        with open(os.path.join(root, "hiscores.raw"), "wb") as f:
            f.write(score_bytes([int(s) for s in opts["--scores"].split(",")]))
    if "--allowed" in opts:
        with open(os.path.join(root, "al.raw"), "wb") as f:
            f.write(int_bytes(int(opts["--allowed"])))
    if "--volumes" in opts:
        sample, music = (int(v) for v in opts["--volumes"].split(","))
        with open(os.path.join(root, "prefvol.raw"), "wb") as f:
            f.write(int_bytes(sample, music))


if __name__ == "__main__":
    main(sys.argv)
