#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/ (run from anywhere).

The seeds are small valid files of each format and a few of their obvious breakages; libFuzzer
grows its working corpus from them. Re-running gives the same bytes."""
import io
import os
import struct
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def put(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def pcx(w, h, pixels=None, version=5, palette=True, encode=True):
    hdr = bytearray(128)
    hdr[0], hdr[1], hdr[2], hdr[3] = 10, version, 1, 8
    struct.pack_into("<HHHH", hdr, 4, 0, 0, w - 1, h - 1)
    hdr[65] = 1
    struct.pack_into("<H", hdr, 66, w)
    body = bytearray()
    pix = pixels if pixels is not None else [(x * 7 + y * 3) & 0xFF for y in range(h) for x in range(w)]
    i = 0
    while i < len(pix):
        v = pix[i]
        run = 1
        while encode and i + run < len(pix) and pix[i + run] == v and run < 63:
            run += 1
        if run > 1 or v >= 0xC0:
            body += bytes([0xC0 | run, v])
        else:
            body.append(v)
        i += run
    pal = bytes([12]) + bytes((i * 5) & 0xFF for i in range(768)) if palette else b""
    return bytes(hdr) + bytes(body) + pal


def picture(fmt, w=6, h=4, mode="RGB"):
    img = Image.new(mode, (w, h))
    for y in range(h):
        for x in range(w):
            img.putpixel((x, y), (x * 40 % 256, y * 60 % 256, 128) if mode == "RGB" else (x + y) % 4)
    b = io.BytesIO()
    img.save(b, fmt)
    return b.getvalue()


def main():
    # ---- ini
    with open(os.path.join(ROOT, "data", "Tamzo.ini"), "rb") as f:
        put("ini", "game.ini", f.read())
    put("ini", "small.ini", b"[DATA]\nlevelcount=12\nwindowname = Tamzo \n[LEVELS]\nL1=level1.shi\n")
    put("ini", "crlf_quotes.ini", b"[data]\r\nLevelCount='7'\r\n[LANGUAGES]\r\nL1=\"ENGLISH\"\r\nL2=FRANCAIS\r\n")
    put("ini", "odd.ini", b"[DATA\nlevelcount=-99999999999999\n[DATA]\nlevelcount=+3x\n=\n;c\n[]\n[BRICKSET]\nbricksetcount =4\n")
    put("ini", "no_newline.ini", b"[ENGLISH]\nMISSINGFILE=" + b"x" * 700)
    # ---- boot preferences (length byte, bprefs.raw, plock.txt)
    put("bootprefs", "windowed_french.bin", bytes([12]) + struct.pack("<iiB3x", 1, 1, 1) + b"mivolt")
    put("bootprefs", "fullscreen.bin", bytes([12]) + struct.pack("<iiB3x", 0, 0, 0) + b"secret\r\n")
    put("bootprefs", "huge_index.bin", bytes([12]) + struct.pack("<iiB3x", 7, 0x7FFFFFFF, 2) + b"\n")
    put("bootprefs", "negative_index.bin", bytes([9]) + struct.pack("<iiB", -1, -5, 1))
    put("bootprefs", "short.bin", bytes([5]) + b"\x01\x00\x00\x00\x02")
    # ---- PCX
    put("pcx", "small.pcx", pcx(4, 2))
    put("pcx", "runs.pcx", pcx(100, 50, [7] * 5000))
    put("pcx", "raw.pcx", pcx(8, 3, encode=False))
    put("pcx", "version3.pcx", pcx(4, 2, version=3))
    put("pcx", "no_palette.pcx", pcx(4, 2, palette=False))
    put("pcx", "truncated.pcx", pcx(16, 16)[:140])
    big = bytearray(pcx(4, 2))
    struct.pack_into("<HHHH", big, 4, 0, 0, 0xFFFF, 0xFFFF)
    put("pcx", "huge_header.pcx", bytes(big))
    # ---- picture front: first byte picks the name's ending (see fuzz_picture.cpp)
    endings = {"png": 0, "PNG": 1, "jpg": 2, "bmp": 3, "pcx": 4, "gif": 5, "jpeg": 6, "tga": 7}
    put("picture", "small.png", bytes([endings["png"]]) + picture("PNG"))
    put("picture", "palette.PNG", bytes([endings["PNG"]]) + picture("PNG", 5, 3, "P"))
    put("picture", "small.jpg", bytes([endings["jpg"]]) + picture("JPEG", 16, 8))
    put("picture", "small.bmp", bytes([endings["bmp"]]) + picture("BMP"))
    put("picture", "small.pcx", bytes([endings["pcx"]]) + pcx(6, 4))
    put("picture", "small.gif", bytes([endings["gif"]]) + picture("GIF", 6, 4, "P"))
    put("picture", "jpeg_as_jpeg.jpeg", bytes([endings["jpeg"]]) + picture("JPEG", 8, 8))
    put("picture", "png_named_bmp.bmp", bytes([endings["bmp"]]) + picture("PNG"))
    put("picture", "small.tga", bytes([endings["tga"]]) + picture("TGA"))
    with open(os.path.join(ROOT, "data", "fades", "transp.bmp"), "rb") as f:
        put("picture", "transp.bmp", bytes([endings["bmp"]]) + f.read())


if __name__ == "__main__":
    sys.exit(main())
