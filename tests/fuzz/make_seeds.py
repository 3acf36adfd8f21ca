#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/ (run from anywhere).

The seeds are small valid files of each format and a few of their obvious breakages; libFuzzer
grows its working corpus from them. Re-running gives the same bytes."""
import io
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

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


def jpeg_scans(scans, w, h):
    """A grey progressive JPEG of the given size made of empty DC scans (a decoder still walks the
    whole picture for each)."""
    b = b"\xff\xd8" + b"\xff\xdb\x00\x43\x00" + bytes([1] * 64)
    b += b"\xff\xc2" + struct.pack(">HBHHB", 11, 8, h, w, 1) + b"\x01\x11\x00"
    b += b"\xff\xc4" + struct.pack(">H", 20) + b"\x00" + bytes([1] + [0] * 15) + b"\x00"
    b += (b"\xff\xda" + struct.pack(">H", 8) + b"\x01\x01\x00\x00\x00\x00") * scans
    return b + b"\xff\xd9"


def wav(channels=1, rate=44100, bits=16, frames=200, data_size=None, riff_size=None, fmt_tag=1):
    block = channels * bits // 8
    pcm = bytes((i * 37) & 0xFF for i in range(frames * block))
    body = b"WAVEfmt " + struct.pack("<IHHIIHH", 16, fmt_tag, channels, rate, rate * block, block, bits)
    body += b"data" + struct.pack("<I", len(pcm) if data_size is None else data_size) + pcm
    return b"RIFF" + struct.pack("<I", len(body) if riff_size is None else riff_size) + body


def ogg(seconds=0.3):
    """A short Vorbis file made by oggenc, as the game's music is (fixed serial: same bytes)."""
    d = tempfile.mkdtemp()
    try:
        frames = int(44100 * seconds)
        pcm = b"".join(struct.pack("<hh", int(8000 * math.sin(i * 0.0627)), int(8000 * math.sin(i * 0.031)))
                       for i in range(frames))
        src, out = os.path.join(d, "t.wav"), os.path.join(d, "t.ogg")
        body = b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 176400, 4, 16) + b"data" + struct.pack("<I", len(pcm)) + pcm
        with open(src, "wb") as f:
            f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
        subprocess.run(["oggenc", "-Q", "-q", "1", "-s", "1234", "-o", out, src], check=True)
        with open(out, "rb") as f:
            return f.read()
    finally:
        shutil.rmtree(d)


def regression(target, name, data):
    d = os.path.join(HERE, "regressions", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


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
    put("picture", "progressive.jpg", bytes([endings["jpg"]]) + jpeg_scans(10, 64, 48))
    # A level's island that froze the game: 4096 x 4096 in thousands of empty scans.
    regression("picture", "jpeg_scan_bomb.jpg", bytes([endings["jpg"]]) + jpeg_scans(5000, 4096, 4096))
    # ---- audio files: first byte 0 a sound effect, 1 a music (see fuzz_audio.cpp)
    put("audio", "mono16.wav", b"\x00" + wav())
    put("audio", "stereo8_22k.wav", b"\x00" + wav(2, 22050, 8, 300))
    put("audio", "music.wav", b"\x01" + wav(2, 44100, 16, 100))
    put("audio", "adpcm_tag.wav", b"\x00" + wav(1, 44100, 4, 64, fmt_tag=0x11))
    put("audio", "music.ogg", b"\x01" + ogg())
    put("audio", "short_ogg_as_sound.ogg", b"\x00" + ogg()[:600])
    # A header that claims almost 4 GiB of samples (the library reserved all of it), and one
    # whose rate would be stretched 44100 times.
    regression("audio", "wav_claims_4gib", b"\x00" + wav(data_size=0xFFFFFFF0, riff_size=0xFFFFFFF8))
    regression("audio", "wav_claims_4gib_music", b"\x01" + wav(data_size=0xFFFFFFF0))
    regression("audio", "wav_rate_1", b"\x00" + wav(rate=1, frames=2000))
    # ---- volumes, allowed level
    put("volumes", "defaults.raw", struct.pack("<ii", 5, 8))
    put("volumes", "out_of_range.raw", struct.pack("<ii", -3, 0x7FFFFFFF))
    put("volumes", "short.raw", struct.pack("<i", 9))
    put("volumes", "long.raw", struct.pack("<iii", 1, 2, 3))
    put("allowedlevel", "four.raw", struct.pack("<i", 4))
    put("allowedlevel", "huge.raw", struct.pack("<i", 0x7FFFFFFF))
    put("allowedlevel", "negative.raw", struct.pack("<i", -2147483648))
    put("allowedlevel", "short.raw", b"\x03\x00")
    # ---- high scores: nine 260-byte rows
    def rows(entries):
        out = b""
        for name, score in entries:
            out += name.ljust(256, b"\0")[:256] + struct.pack("<i", score)
        return out
    table = [(b"ABC", 9000 - 1000 * i) for i in range(9)]
    put("highscores", "table.raw", rows(table))
    put("highscores", "odd_names.raw", rows([(b"\xff\x80~{|}", -5), (b"x" * 256, 0x7FFFFFFF), (b"", -2147483648)] * 3))
    put("highscores", "partial.raw", rows(table)[:300])
    put("highscores", "long.raw", rows(table * 2))
    with open(os.path.join(ROOT, "tests", "fixtures", "game2", "root", "hiscores.raw"), "rb") as f:
        put("highscores", "fixture.raw", f.read())
    # ---- map files (a control byte after the record: bit 0 play instead of demo, bits 1-4 the
    # number of frames, bit 5 blow the wall up)
    maps = os.path.join(ROOT, "tests", "fixtures", "game2", "root", "data", "levels", "maps")
    for i, name in enumerate(sorted(os.listdir(maps))):
        with open(os.path.join(maps, name), "rb") as f:
            m = f.read()
        put("mapfile", name, m + bytes([(i * 11) | 0x20]))
        put("mapdecode", name, m)
    shipped = os.path.join(ROOT, "data", "levels", "maps")
    for i, name in enumerate(sorted(os.listdir(shipped)) if os.path.isdir(shipped) else []):
        if i % 3 == 0:   # a few of the game's own levels
            with open(os.path.join(shipped, name), "rb") as f:
                put("mapfile", "game_" + name, f.read() + bytes([(i * 5) | 0x20]))
    with open(os.path.join(ROOT, "tests", "fixtures", "maps", "hostile.shi"), "rb") as f:
        hostile = f.read()
    put("mapfile", "hostile.shi", hostile + b"\x7f")   # bit 6: loaded with its pictures
    put("mapfile", "short.shi", hostile[:5000])
    nan = bytearray(hostile)
    struct.pack_into("<fff", nan, 0, float("nan"), float("inf"), -1e30)
    for i in range(200):
        struct.pack_into("<hhh", nan, 1052 + i * 60 + 48, 30000 - i * 300, -i, 999 if i % 3 else -1)
    nan[12:30] = b"../../Tamzo.ini\0\0\0"
    nan[532:548] = b"/etc/passwd\0\0\0\0\0"
    put("mapfile", "nan_physics.shi", bytes(nan) + b"\x61")
    put("mapdecode", "hostile.shi", hostile)
    put("mapdecode", "nan_physics.shi", bytes(nan))
    put("mapdecode", "short.shi", hostile[:5000])
    # ---- text levels
    for name in ("sample.txt", "bad_option.txt", "bad_unknown_piece.txt"):
        with open(os.path.join(ROOT, "tests", "fixtures", "maps", name), "rb") as f:
            put("textlevel", name, f.read())
    put("textlevel", "options.txt", b"gravity 1e38\nmaxspeed -0\nincrement 0x10\noverlay none\n"
        b"brick 0,0,32767,32767 1 1 size=3e38x3e38 res=-32768 bonus=32767 cell=199\n"
        b"brick 1,1,2,2 797.9 597.9\nisland ../x.png\nmusic a\\b.ogg\n")
    put("textlevel", "json.txt", b'{"Gravity": -0.05, "MaxBallSpeed": "0x7fc00000", "islandName": "a\\u00ff",'
        b' "WallOfBricks": [{"cell": 0, "type": 1}]}')


if __name__ == "__main__":
    sys.exit(main())
