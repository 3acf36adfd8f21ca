#!/usr/bin/python3
"""Cuts the pictures of the help documents out of the game's own pictures.

    /usr/bin/python3 src/tools/gen_help_images.py [--out DIR]

Writes DIR/data/help/img/*.png (DIR defaults to the source tree): the bonus capsules from the
sprite collection, the two kinds of ball, and the crates of the brick sheets, the pure blue key
colour turned transparent so the pictures sit on the page. Running it again reproduces the same
files byte for byte.
"""
import argparse
import os
import sys

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
DATA = os.path.join(ROOT, 'data')
KEY = (0, 0, 255)

# Capsule top-left corners in data/sprites/bigplanche.png; every capsule is 36 x 21.
CAPSULES = {
    'extra_life': (290, 0), 'slow_balls': (290, 21), 'gun_bat': (290, 42),
    'next_level': (290, 63), 'normal_bat': (290, 84), 'big_bat': (290, 147),
    'bigger_bat': (290, 210), 'reverse_gravity': (290, 231), 'fast_balls': (326, 21),
    'smaller_bat': (326, 84), 'gravity': (326, 105), 'freeze': (326, 126),
    'space_invaders': (326, 168), 'smallest_bat': (326, 189),
}
CAPSULE_SIZE = (36, 21)

# Crates and stones shown in the resistance table (names of data/levels/bricks/catalogue.txt).
PIECES = [
    'crate_wood', 'crate_slat', 'crate_bananas', 'crate_coconuts', 'crate_bamboo',
    'crate_wood_x', 'crate_slat_dark', 'crate_metal', 'crate_metal_half_dark', 'crate_metal_bolted',
    'crate_copper', 'crate_gold', 'crate_steel', 'crate_girder', 'crate_tnt', 'crate_mystery',
    'brick_red', 'brick_red_dark', 'brick_wall_ochre', 'brick_wall_long', 'brick_wall_grey',
    'brick_rainbow', 'stone_block', 'stone_mossy', 'stone_spiral', 'stone_lava', 'stone_tiki',
    'stone_jade', 'stone_idol', 'stone_big', 'stone_dark', 'stone_pillar', 'stone_sun',
]
# Pieces shown in their five damage states, side by side.
DAMAGE = ['crate_wood', 'crate_metal']


def keyed(img):
    """RGBA copy with the key colour transparent."""
    img = img.convert('RGBA')
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, _ = px[x, y]
            if (r, g, b) == KEY:
                px[x, y] = (0, 0, 0, 0)
    return img


def catalogue():
    pieces = {}
    with open(os.path.join(DATA, 'levels', 'bricks', 'catalogue.txt')) as f:
        for line in f:
            w = line.split()
            if len(w) == 5:
                pieces[w[0]] = tuple(int(v) for v in w[1:])
    return pieces


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # No metadata and no optimiser pass: the same input always gives the same bytes.
    img.save(path, 'PNG', optimize=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=ROOT, help='folder that receives data/help/img/')
    args = ap.parse_args()
    out = os.path.join(args.out, 'data', 'help', 'img')

    sprites = Image.open(os.path.join(DATA, 'sprites', 'bigplanche.png')).convert('RGB')
    for name, (x, y) in CAPSULES.items():
        w, h = CAPSULE_SIZE
        save(keyed(sprites.crop((x, y, x + w, y + h))), os.path.join(out, 'capsule_%s.png' % name))

    # The first frame of each ball's animation.
    for name, size in (('balle', (20, 20)), ('evilball', (27, 26))):
        sheet = Image.open(os.path.join(DATA, 'sprites', name + '.png')).convert('RGB')
        save(keyed(sheet.crop((0, 0) + size)), os.path.join(out, 'ball_%s.png' % name))

    pieces = catalogue()
    sheets = [Image.open(os.path.join(DATA, 'levels', 'bricks', 'planche%d.png' % k)).convert('RGB')
              for k in range(1, 6)]
    for name in PIECES:
        save(keyed(sheets[0].crop(pieces[name])), os.path.join(out, 'piece_%s.png' % name))
    for name in DAMAGE:
        x1, y1, x2, y2 = pieces[name]
        w, h = x2 - x1, y2 - y1
        strip = Image.new('RGB', (5 * w + 4 * 6, h), KEY)
        for k, sheet in enumerate(sheets):
            strip.paste(sheet.crop(pieces[name]), (k * (w + 6), 0))
        save(keyed(strip), os.path.join(out, 'damage_%s.png' % name))
    return 0


if __name__ == '__main__':
    sys.exit(main())
