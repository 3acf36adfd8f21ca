#!/usr/bin/python3
"""Writes the text sources of the game's 24 levels, data/levels/src/level01.txt ... level24.txt.

Usage: /usr/bin/python3 src/tools/gen_levels.py [--out ROOT]   (ROOT: the repository)
Running it again gives the same files byte for byte; scripts/build-levels turns them into maps.

Each wall is drawn below as a grid of 50 x 25 cells, 12 across from x 178, row r at y 25 r
(rows 0 to 15, so no brick ends below y 400). A letter names a piece of the world's brick set;
a piece of 50 x 50 or 100 x 25 is written as the same letter over all the cells it covers.
A row that starts with ">" is laid half a cell to the right (a bond), 11 cells wide.
Bonuses go to breakable bricks picked by a fixed per-level generator.

The six worlds of four levels each climb in a sawtooth: every world opens with a breather
(slower ball, thinner wall) and ends with its hardest, densest wall; each world starts a little
above the last one's opening, and level 24 is the hardest of all.
"""

import argparse
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
X0, CELL_W, CELL_H, ROWS, COLS = 178, 50, 25, 16, 12
UNBREAKABLE = 999

# letter: (piece, resistance). "#" and "=" are the unbreakable pieces of every set: the steel
# plates with yellow hazard edges that all three sets share.
CRATES = {
    "s": ("crate_slat", 1), "d": ("crate_slat_dark", 2), "m": ("crate_metal_half", 3),
    "p": ("crate_plank_long", 1), "g": ("crate_girder", 4),
    "W": ("crate_wood", 1), "X": ("crate_wood_x", 2), "B": ("crate_bananas", 1),
    "C": ("crate_coconuts", 1), "Q": ("crate_mystery", 1), "T": ("crate_tnt", 1),
    "A": ("crate_bamboo", 2), "K": ("crate_metal", 3), "O": ("crate_metal_bolted", 4),
    "G": ("crate_gold", 5), "U": ("crate_copper", 3), "L": ("crate_wood_long", 2),
    "N": ("crate_metal_long", 4),
    "#": ("crate_steel", UNBREAKABLE), "=": ("crate_metal_half_dark", UNBREAKABLE),
}
BRICKS = {
    "r": ("brick_red", 1), "o": ("brick_orange", 1), "y": ("brick_yellow", 1),
    "l": ("brick_lime", 1), "g": ("brick_green", 1), "t": ("brick_teal", 1),
    "k": ("brick_sky", 1), "u": ("brick_purple", 1), "i": ("brick_pink", 1),
    "R": ("brick_red_dark", 2), "O": ("brick_orange_dark", 2), "Y": ("brick_yellow_dark", 2),
    "L": ("brick_lime_dark", 2), "G": ("brick_green_dark", 2), "T": ("brick_teal_dark", 2),
    "K": ("brick_sky_dark", 2), "U": ("brick_purple_dark", 2), "I": ("brick_pink_dark", 2),
    "1": ("brick_wall_red", 3), "2": ("brick_wall_ochre", 3), "3": ("brick_wall_blue", 3),
    "4": ("brick_wall_green", 3), "5": ("brick_rainbow", 1), "6": ("brick_wall_long", 4),
    "7": ("brick_wall_long_blue", 4),
    "#": ("brick_wall_grey", UNBREAKABLE), "=": ("brick_white_dark", UNBREAKABLE),
}
STONES = {
    "a": ("stone_half", 1), "m": ("stone_half_mossy", 2), "r": ("stone_half_red", 1),
    "e": ("stone_half_red", 2), "n": ("stone_half_mossy", 3),
    "s": ("stone_slab", 2), "c": ("stone_slab_carved", 3),
    "B": ("stone_block", 2), "S": ("stone_spiral", 3), "M": ("stone_mossy", 2),
    "F": ("stone_tiki", 3), "L": ("stone_long", 3), "Z": ("stone_lintel", 3),
    "I": ("stone_idol", 1), "P": ("stone_pillar", 3), "O": ("stone_sun", 2),
    "V": ("stone_lava", 1), "J": ("stone_jade", 3), "H": ("stone_big", 4),
    "#": ("stone_dark", UNBREAKABLE), "=": ("stone_half_dark", UNBREAKABLE),
}


def catalogue_sizes(root):
    """Each piece's size in cells, from the catalogue the level tool reads."""
    sizes = {}
    with open(os.path.join(root, "data", "levels", "bricks", "catalogue.txt")) as f:
        for line in f:
            name, x1, y1, x2, y2 = line.split()
            sizes[name] = ((int(x2) - int(x1)) // CELL_W, (int(y2) - int(y1)) // CELL_H)
    return sizes


SIZES = catalogue_sizes(ROOT)

# Behind the waterfall's walls the hills are green: its bricks come in the other colours.
FALLS = dict(BRICKS)
FALLS.update({"l": ("brick_purple", 1), "g": ("brick_pink", 1), "L": ("brick_purple_dark", 2),
              "G": ("brick_pink_dark", 2), "4": ("brick_wall_red", 3)})

# world: background, brick set name, legend, tune
WORLDS = [
    ("island1.png", "crates", CRATES, "island.ogg"),
    ("beach.png", "bricks", BRICKS, "lagoon.ogg"),
    ("jungle.png", "crates", CRATES, "jungle1.ogg"),
    ("waterfall.png", "bricks", FALLS, "falls.ogg"),
    ("volcano.png", "stones", STONES, "volcano.ogg"),
    ("temple.png", "stones", STONES, "temple.ogg"),
]

# (title, what it is, first row, rows, bonuses)
LEVELS = [
    # ---- world 1: the island ----
    ("First Steps", "Slats in a rolling hill, a few banana crates to open: a gentle start.", 3, [
        "..........ss",
        "......ssssss",
        "ssss..sBssss",
        "ssssssdBssss",
        "sdssssssssds",
        "ssssWsssssss",
        "ssssWssspppp",
        "pppp........",
    ], [7, 10, 2, 3]),
    ("Crate Stairs", "A staircase of crates climbing to the right, with a metal step or two.", 2, [
        "..........WW",
        "..........WW",
        "........ssss",
        "........sdds",
        "......ssmsss",
        "......ssssss",
        "....ssdssdss",
        "....ssssssss",
        "..ssssssmsss",
        "..sssdssssss",
        "ssssssssssdd",
        "pppppppppp..",
    ], [6, 21, 10, 15, 3]),
    ("Banana Boat", "A hull of dark slats carrying a cargo of fruit crates, its mast to one side.", 2, [
        "..gg........",
        "..ss........",
        "..ss..BBCCQQ",
        "..ss..BBCCQQ",
        "ssssssssssss",
        "sdddddddddds",
        ".sssssssssss",
        ".ssmsssssms.",
        "..ssssssss..",
        "...pppppp...",
        "dsdsdsdsdsds",
        "ssssssssssss",
    ], [23, 7, 2, 13, 10, 3]),
    ("Warehouse", "The island's finale: a packed store of crates, metal bins and a gold box.", 1, [
        "ssssssssssss",
        "ddsdsddsdsdd",
        "WWXXBBXXWWCC",
        "WWXXBBXXWWCC",
        "ssssssssssss",
        "KsssKKsssGss",
        "KsssKKsssGss",
        "dddddddddddd",
        "sssmsssssmss",
        "LLppssssppLL",
        "LLssTTsTssLL",
        "ssssTTsTssss",
        "dsdsdsdsdsds",
    ], [8, 10, 21, 4, 3, 22, 2]),
    # ---- world 2: the beach ----
    ("Sunset Stripes", "Warm stripes sloping down to the left: the beach opens easy.", 2, [
        "rrrrrrrrr...",
        "ooooooooooo.",
        "yyyyyyyyyyyy",
        ".lllllllllll",
        "..gggggggggg",
        "...ttttttttt",
        "....kkkkkkkk",
        ".....uuuuuuu",
    ], [7, 3, 10, 2]),
    ("Sand Castle", "A castle of bricks with steel-capped towers and a gate to get in by.", 2, [
        "#.......#...",
        "#.......#...",
        "yy.y.y..yy..",
        "YYyyyyyyYYy.",
        "yyYYyyYYyyyy",
        "yy222222yyoo",
        "yy222222yyoo",
        "yyyy..yyyyoo",
        "yyyy..yyyyoo",
        "====..======",
    ], [21, 10, 6, 14, 3]),
    ("Beach Balls", "Round clusters of colour rolling over a steel shelf.", 2, [
        ".rr.....kk..",
        "rRRr...kKKk.",
        "rRRr.i.kKKk.",
        ".rr.iIi.kk..",
        "....iIi..yy.",
        "..gg.i..yYYy",
        ".gGGg...yYYy",
        ".gGGg....yy.",
        "..gg..uu....",
        "=====uUUu===",
        ".....uUUu...",
        "......uu....",
        "tttttttttttt",
        "TtTtTtTtTtTt",
    ], [13, 8, 10, 20, 15, 23]),
    ("Lifeguard Tower", "The beach's finale: a tall dense tower of bricks braced by steel.", 1, [
        "rrrRrrrRrrrR",
        "rrrrrrrrrrrr",
        "oOoOoOoOoOoO",
        "oooooooooooo",
        "#yyyyyyyyyy#",
        "#YyYyYyYyYy#",
        "lllll55lllll",
        "LLLLL55LLLLL",
        "gggggggggggg",
        "=tttt==tttt=",
        "tTTTTttTTTTt",
        "kkkkkkkkkkkk",
        "KkKkKkKkKkKk",
        "uuuuuuuuuuuu",
        "iiiiiiiiiiii",
    ], [8, 10, 3, 21, 6, 4, 16]),
    # ---- world 3: the jungle ----
    ("Vine Curtain", "Hanging vines of slats in the jungle: a breather with steel anchors.", 2, [
        "=.=.=.=.=.=.",
        "s.s.sds.s.s.",
        "s.sdsss.sds.",
        "sdss.sd.sss.",
        "ss.s.ss.s.sd",
        "ds.s.sB.sss.",
        "s..ssdB.s.s.",
        "s...s.s.d.s.",
        "....s...s...",
    ], [7, 2, 10, 3]),
    ("Monkey Maze", "Steel walls turn the crates into a maze the ball must find its way through.", 2, [
        "ssssssssssss",
        "=====.======",
        "sdssssssdsss",
        "sssssssss.ss",
        "=.==========",
        "ssXXssssKsss",
        "ssXXssssKsss",
        "======.=====",
        "ssssdsssssds",
        "ssssssssssss",
        "..=========.",
    ], [21, 10, 8, 14, 2, 3]),
    ("Lost Ruins", "Metal bins and bamboo in an overgrown funnel of steel.", 1, [
        "ssssssssssss",
        "dsdsdsdsdsds",
        "##........##",
        "##AAsssAA.##",
        "ssAAsssAAsss",
        "msssKKsssssm",
        ".mssKKssssm.",
        "..mssssssm..",
        "..ssdddds...",
        "...mssssm...",
        "...ssmmss...",
        "....mssm....",
        "....ssss....",
    ], [23, 7, 13, 10, 16]),
    ("Canopy", "The jungle's finale: a full canopy of crates, metal and gold under steel beams.", 1, [
        "ssssssssssss",
        "dsdsdsdsdsds",
        "KKssGGssOOss",
        "KKssGGssOOss",
        "ssssssssssss",
        "=ssss==ssss=",
        "WWXXWWCCXXWW",
        "WWXXWWCCXXWW",
        "sssdsssdsssd",
        "mmssmmssmmss",
        "ssssssssssss",
        "=dddd==dddd=",
        "ssssssssssss",
        "ddsdsddsdsdd",
        "ssssssssssss",
    ], [8, 4, 10, 21, 14, 3, 6]),
    # ---- world 4: the waterfall ----
    ("Rainbow Spray", "Spray over the falls: a rainbow arching to the right.", 2, [
        "......rrrr..",
        "....rroooorr",
        "...ooyyyyoo.",
        "..yyllllyy..",
        ".lltttttll..",
        ".ttkk..kktt.",
        "tkk......kkt",
        "kk........kk",
        "=..........=",
    ], [7, 10, 2, 3]),
    ("River Stones", "Rounded rocks in the stream, steel pilings between them.", 1, [
        "tttttttttttt",
        "TTtTTtttTTtT",
        "..#..33..#..",
        "..#..33..#..",
        "kk.kk..kk.kk",
        "kKKk.kKKk.kK",
        "kkk..kkk..kk",
        "=.==.==.==.=",
        "uu3uuuu3uuuu",
        "uu3uuuu3uuuu",
        "iiiiIIiiiiII",
        "iiiiiiiiiiii",
    ], [5, 10, 13, 20, 3, 1]),
    ("Mist Shelves", "Shelves of steel holding bricks in the mist: the ball works up from shelf to shelf.", 1, [
        "ggggggggggg.",
        "gGggGggGggG.",
        "==....==....",
        "..kkkkkkkkkk",
        "..kKkKkKkKkK",
        "....==....==",
        "yyyyyyyyyy..",
        "YyYyYyYyYy..",
        "..==....==..",
        "..iiiiiiiiii",
        "..IiIiIiIiIi",
        "==....==....",
        "rrrrrrrrr...",
    ], [15, 10, 8, 2, 16, 3]),
    ("Cascade", "The waterfall's finale: a cascade of hard bricks that fills the field, one stream running through.", 1, [
        "kkkkkkk.kkkk",
        "tttTTTt.tTTT",
        "TTTtttTT.ttt",
        "33kk33kk.3kk",
        "33kk33kk.3kk",
        "uuuuuuu.uuuu",
        "=uUUu=.uUUu=",
        "uuuuuu.uuuuu",
        "5iiiii.iiii5",
        "5IIIIi.IIII5",
        "kkkkkk.kkkkk",
        "KkKkK.KkKkKk",
        "ttttt.tttttt",
        "=tt=t.tt=tt=",
        "ggggg.gggggg",
    ], [8, 10, 3, 21, 4, 6, 7]),
    # ---- world 5: the volcano ----
    ("Ash Fall", "Loose stones and lava rocks scattered down the slope.", 2, [
        "aaaaaarraaaa",
        "aaraaaaaaraa",
        "..aaVVaaa...",
        "..aaVVaaaa..",
        "...raaaaaaa.",
        "....aaarraaa",
        "......aaaaaa",
        "=.....=.....",
    ], [7, 10, 2, 3]),
    ("Lava Tubes", "Tubes of lava rock between dark walls; only the open ends let the ball in.", 1, [
        "aaaaaaaaaaaa",
        "#.VV.#.VV.#.",
        "#.VV.#.VV.#.",
        "#aaaa#aaaa#a",
        "#aaaa#aaaa#a",
        "#mmmm#mmmm#m",
        "#mmmm#mmmm#m",
        "#rrrr#rrrr#r",
        "#rrrr#rrrr#r",
        "#aaaa#aaaa#a",
        "#aaaa#aaaa#a",
        "....ssss....",
    ], [20, 10, 8, 14, 3, 13]),
    ("Magma Chamber", "A chamber of carved slabs and spirals around a core of lava.", 1, [
        "ssccssccsscc",
        "aaaaaaaaaaaa",
        "#SS.VVVV.SS#",
        "#SS.VVVV.SS#",
        "=aammaammaa=",
        "#OOaaVVaaBB#",
        "#OOaaVVaaBB#",
        "=aaaaaaaaaa=",
        "rrrrrrrrrrrr",
        "..ssss..ssss",
        "..aaaa..aaaa",
    ], [21, 16, 10, 23, 3, 15]),
    ("Eruption", "The volcano's finale: a wall of hard stone splitting around a lava vent.", 1, [
        "aaaaaaaaaaaa",
        "mmmmmmmmmmmm",
        "SSBBSSBBSSBB",
        "SSBBSSBBSSBB",
        "ccssccssccss",
        "aaaaaVVaaaaa",
        "=aaaaVVaaaa=",
        "rrrrrVVrrrrr",
        "rrrrrVVrrrrr",
        "mmmmaVVammmm",
        "aaaaaVVaaaaa",
        "PPaaaVVaaaPP",
        "PPaaaVVaaaPP",
        "=ssss==ssss=",
        "aaaaaaaaaaaa",
    ], [8, 10, 21, 4, 3, 22, 6, 2]),
    # ---- world 6: the temple ----
    ("Temple Steps", "The temple's front steps, climbing to the left: one last breather.", 3, [
        "aa..........",
        "aaaa........",
        "aaaaaa......",
        "ssssaaaa....",
        "aaaaaaaaaa..",
        "mamamamamaaa",
        "IIaaaaaaOOaa",
        "IIaaaaaaOOaa",
        "..==....==..",
    ], [7, 10, 2, 3]),
    ("Idol Chamber", "Idols rest in a hall whose dark roof and walls never break; the way in is from below.", 1, [
        "====....====",
        "=..........=",
        "=.mmmm.mmm.=",
        "=.IIaa.aaII=",
        "=.IIaa.aaII=",
        "=.FFSS.SSFF=",
        "=.FFSS.SSFF=",
        "=.aaaa.aaaa=",
        "==.aaaaaaa.=",
        "...rrrrrrr..",
        "..aaaaaaaaa.",
        ".ssssssssss.",
    ], [14, 21, 23, 10, 16, 7, 1]),
    ("Jade Vault", "A vault of jade and sun stones behind carved lintels, with a dark maze below.", 1, [
        "ZZaaZZa.ZZaa",
        "ZZaaZZa.ZZaa",
        "aaaaaaa.aaaa",
        "#JJ#OOa.JJ#O",
        "#JJ#OOa.JJ#O",
        "aaaaaaaa.aaa",
        "aamm.mmaa.mm",
        "aa=.aaa=a.aa",
        "aaaaaaaa.aaa",
        "MMaaMMa.MMaa",
        "MMaaMMa.MMaa",
        "rrrrrr.rrrrr",
        "aaaaa.aaaaaa",
    ], [20, 10, 15, 3, 5, 23, 14]),
    ("The Sanctum", "The finale: the sanctum itself, hard stone round the lava altar, split by one winding crack.", 1, [
        "nnnnnnnnnnnn",
        "aeaeaeaeaeae",
        "mmmmm.mmmmmm",
        "aaaaa.aaaaaa",
        "eeeVV.eeeeee",
        "mmmVV.mmmmmm",
        "nnnnnn.nnnnn",
        "aaaa=aa.aaaa",
        "rrrrrrr.rrrr",
        "mamama.mamam",
        "eeeee.eeeeee",
        "aaaa.aaaaaaa",
        "nnnn.nnnnnnn",
        "cccc.ccccss=",
        "aara.aaraaar",
    ], [8, 10, 3, 21, 6, 15]),
]

BONUS_NAMES = {1: "reverse gravity", 2: "slow balls", 3: "extra life", 4: "next level",
               5: "smallest bat", 6: "normal bat", 7: "big bat", 8: "gun bat", 10: "extra ball",
               13: "fast balls", 14: "evil ball", 15: "gravity", 16: "freeze",
               20: "smaller bat", 21: "bigger bat", 22: "space invaders", 23: "random"}


def physics(world, k):
    """The sawtooth: top speed, gravity and speed gain climb within a world and drop back at the
    next world's start, each world a step above the last; level 24 tops them all."""
    speed = 3.6 + 0.2 * world + 0.35 * k
    gravity = 0.04 + 0.006 * world + 0.004 * k
    increment = 0.2 + 0.05 * world + 0.04 * k
    return round(gravity, 3), round(speed, 2), round(increment, 2)


def layout(rows, first, legend):
    """The bricks of a drawn wall: (piece, x, y, resistance), read left to right, top to bottom."""
    used = set()
    out = []
    for r, line in enumerate(rows):
        shift = line.startswith(">")
        cells = line[1:] if shift else line
        assert len(cells) == (COLS - 1 if shift else COLS), (line, len(cells))
        for c, ch in enumerate(cells):
            if ch == "." or (r, c) in used:
                continue
            piece, res = legend[ch]
            w, h = SIZES[piece]
            for dr in range(h):
                for dc in range(w):
                    rr, cc = r + dr, c + dc
                    assert rr < len(rows) and cc < len(cells) and rows[rr][cc + shift] == ch \
                        and (rr, cc) not in used, ("piece does not fit", line, c, ch)
                    used.add((rr, cc))
            x = X0 + c * CELL_W + (CELL_W // 2 if shift else 0)
            y = (first + r) * CELL_H
            assert y + h * CELL_H <= 400 and x + w * CELL_W < 786, (line, c)
            out.append((piece, x, y, res))
    return out


def level_text(n, spec):
    title, what, first, rows, bonuses = spec
    world, k = (n - 1) // 4, (n - 1) % 4
    island, brickset, legend, tune = WORLDS[world]
    gravity, speed, inc = physics(world, k)
    bricks = layout(rows, first, legend)
    R = random.Random("tamzo level %d" % n)
    breakable = [i for i, b in enumerate(bricks) if b[3] < 100]
    # Bonuses go to the softer bricks where there are any, so the player sees them early.
    soft = [i for i in breakable if bricks[i][3] <= 2] or breakable
    picks = R.sample(soft, len(bonuses))
    bonus_at = dict(zip(picks, bonuses))
    assert speed * 1.5 <= 8.0 or 13 not in bonuses
    lines = ["# Level %d: %s" % (n, title), "# " + what, "#",
             "# Written by src/tools/gen_levels.py; edit the drawing there and run it again.",
             "# Sketch (one character for a 50 x 25 cell from x 178, y %d):" % (first * CELL_H)]
    lines += ["#   |%s|" % (r if not r.startswith(">") else " " + r[1:]) for r in rows]
    lines.append("#")
    shown = sorted({ch for r in rows for ch in r if ch not in ".>"})
    for ch in shown:
        piece, res = legend[ch]
        lines.append("#   %s  %s, %s" % (ch, piece, "never breaks" if res >= 100 else
                                           "%d hit%s" % (res, "" if res == 1 else "s")))
    lines.append("#   bonuses: " + ", ".join(BONUS_NAMES[b] for b in bonuses))
    lines += ["", "gravity   %g" % gravity, "maxspeed  %g" % speed, "increment %g" % inc,
              "island    " + island, "bricks    " + brickset, "music     " + tune,
              "catalogue ../bricks/catalogue.txt", ""]
    for i, (piece, x, y, res) in enumerate(bricks):
        extra = " bonus=%d" % bonus_at[i] if i in bonus_at else ""
        lines.append("brick %-22s %3d %3d  res=%d%s" % (piece, x, y, res, extra))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=ROOT, help="folder that receives data/levels/src/")
    args = ap.parse_args()
    folder = os.path.join(args.out, "data", "levels", "src")
    os.makedirs(folder, exist_ok=True)
    for n, spec in enumerate(LEVELS, 1):
        with open(os.path.join(folder, "level%02d.txt" % n), "w", newline="\n") as f:
            f.write(level_text(n, spec))


if __name__ == "__main__":
    main()
