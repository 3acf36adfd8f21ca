#!/usr/bin/env python3
"""Writes a Windows icon file holding the given PNG pictures as they are (PNG entries, read by
every Windows since Vista). usage: png2ico.py OUT.ico IN.png..."""
import struct
import sys


def main(out, pngs):
    images = []
    for path in pngs:
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
            sys.exit("png2ico: not a PNG file: " + path)
        w, h = struct.unpack(">II", data[16:24])
        images.append((w, h, data))
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, bodies = b"", b""
    for w, h, data in images:
        # 256 is written as 0 in the one-byte size fields
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(head + entries + bodies)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
