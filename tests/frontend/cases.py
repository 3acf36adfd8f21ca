"""The front-end replays' cases, run by tests/replay/run_replay.py (`frontend EAR SOURCE_DIR CASE`):
each runs the headless game from start-up on scripted sessions, checks what must hold, and gives
a readable summary that is compared with tests/frontend/expected/CASE.txt (TAMZO_REGEN=1
rewrites it once the checks hold).
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from replaylib import Failure, expect, read_ints, read_table, run_program, settle, first_line_differing

HERE = os.path.dirname(os.path.abspath(__file__))

# Screen positions (inside the hot spots of the menu, options and high-score pictures).
PLAY = "400 225"
OPTIONS = "400 400"
QUIT = "400 490"
LEFT_ARROW = "360 320"
MUSIC_DOWN = "494 178"
MUSIC_UP = "630 178"
SOUND_DOWN = "494 240"
SOUND_UP = "630 240"
RESET = "550 378"
OPTIONS_BACK = "400 510"
SCORES_BACK = "330 520"

DEFAULT_TABLE = [("KOA", 9000), ("MAX", 8000), ("ZIG", 7000), ("BOO", 6000), ("TIK", 5000),
                 ("LUA", 4000), ("OLI", 3000), ("PIP", 2000), ("ROO", 1000)]
FIXTURE_SCORES = [50, 40, 30, 20, 10, 4, 3, 2, 1]


# ---- reading what a run leaves -------------------------------------------------------------------

def read_png(path):
    """Pixels of an 8-bit RGB or RGBA PNG as rows of (r, g, b) tuples."""
    data = open(path, "rb").read()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "capture is not a PNG: " + path)
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            expect(depth == 8 and ctype in (2, 6), "unexpected PNG format")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return rows


def region(rows, x1, y1, x2, y2):
    return [row[x1:x2] for row in rows[y1:y2]]


class Run:
    def __init__(self, ear, source, workdir, name, root_args, script, frames, options=()):
        self.root = os.path.join(workdir, name)
        subprocess.run([sys.executable, os.path.join(HERE, "make_root.py"), source, self.root] + root_args,
                       check=True)
        self.dir = self.root
        script = script.replace("@", self.dir + "/")
        with open(os.path.join(self.dir, "script.txt"), "w") as f:
            f.write(script)
        extra = ["--frames", str(frames), "--msg-log", os.path.join(self.dir, "msg.log")]
        for opt in options:
            extra += ["--option", opt]
        self.rc = run_program([ear, os.path.join(self.dir, "ear.log")], self.root,
                              os.path.join(self.dir, "script.txt"), os.path.join(self.dir, "hash.log"),
                              os.path.join(self.dir, "exit.json"), extra, timeout=110).returncode
        self.frames = []   # (frame, hash, screen)
        for line in open(os.path.join(self.dir, "hash.log")):
            f, h, s = line.split()
            self.frames.append((int(f), h, s))
        self.ear = [line.rstrip("\n").split(" ", 2) for line in open(os.path.join(self.dir, "ear.log"))]
        self.ear = [(int(f), s, what) for f, s, what in self.ear]
        self.messages = open(os.path.join(self.dir, "msg.log")).read().splitlines()

    def dump(self, name):
        return json.load(open(os.path.join(self.dir, name)))

    def screens(self):
        """Runs of consecutive frames on one screen: [(screen, first frame, count, last hash)]."""
        runs = []
        for f, h, s in self.frames:
            if runs and runs[-1][0] == s:
                runs[-1][2] += 1
                runs[-1][3] = h
            else:
                runs.append([s, f, 1, h])
        return runs

    def screen_at(self, frame):
        return self.frames[frame - 1][2]

    def heard(self, kind):
        return [(f, s, w) for f, s, w in self.ear if w.split(" ")[0] == kind]

    def common_checks(self, messages=()):
        expect(self.rc == 0, "exit code %d" % self.rc)
        expect(self.messages == list(messages), "message boxes: %s" % self.messages)
        expect(self.frames and self.frames[0][2] == "menu", "the first frame is not the menu")
        # The shutdown closes the audio output last of all.
        expect(self.ear and self.ear[-1][2] == "close", "the program did not end through its shutdown")

    def summary(self):
        lines = ["exit %d" % self.rc]
        front = ("menu", "options", "highscores", "nameentry")
        for s, first, count, last in self.screens():
            # Frames of the front end's screens are compared; the game's belong to its own replays.
            lines.append("screen %s from %d, %d frames%s" % (s, first, count, ", last " + last if s in front else ""))
        last_global = None
        for f, s, w in self.ear:
            if w.startswith("hum"):
                continue   # the game's own sound; the cases that need it look at it
            if w.startswith("global"):
                # Volumes are listed when they change on a screen of the front end.
                if w == last_global:
                    continue
                last_global = w
                if s not in front + ("start",):
                    continue
            lines.append("audio %d %s %s" % (f, s, w))
        lines.append("al.raw %s" % (read_ints(self.root, "al.raw", 1),))
        lines.append("prefvol.raw %s" % (read_ints(self.root, "prefvol.raw", 2),))
        lines.append("hiscores.raw %s" % (read_table(self.root),))
        return "\n".join(lines) + "\n"


def first_frame_of(run, screen, after=0):
    for f, h, s in run.frames:
        if f > after and s == screen:
            return f
    raise Failure("no %s screen after frame %d" % (screen, after))


# ---- the cases -------------------------------------------------------------------------------------

def case_menu_play(ear, src, work):
    """The menu with its music; the chooser opens on the allowed level; Play starts the chosen one."""
    r = Run(ear, src, work, "menu_play", ["5", "--wall", "all", "--allowed", "3"],
            "3 click %s\n10 click %s\n150 dump @game.json\n160 close\n" % (LEFT_ARROW, PLAY), 400)
    r.common_checks()
    streams = r.heard("stream")
    expect(streams[0] == (0, "menu", "stream data/audio/monkey2.ogg"), "menu music: %s" % streams[:1])
    # The default volumes reach the audio layer before the menu's first frame.
    expect((0, "menu", "global 80 50 80") in r.ear, "default volumes not applied")
    # The click after frame 10 is seen by the next frame, which starts the game.
    expect(r.screen_at(10) == "menu" and r.screen_at(11) == "game", "Play did not start a game")
    g = r.dump("game.json")
    expect(g["screen"] == "game" and not g["game"]["demo"], "not a game at frame 150")
    # Allowed 3, one step left: level 2.
    expect(g["game"]["gCurrentLevel"] == 2, "game on level %s" % g["game"]["gCurrentLevel"])
    expect(r.frames[-1][0] <= 161, "frames went on after the close")
    return r


def case_name_entry(ear, src, work):
    """A score that enters the table: name entry, three letters, Back; the next table shows them."""
    r = Run(ear, src, work, "name_entry",
            ["1", "--wall", "1", "--scores", ",".join(map(str, FIXTURE_SCORES))],
            "5 click %s\n100 click\n700 tap ESCAPE\n"
            "850 dump @entry.json\n850 text abc\n860 capture @entry.png\n"
            "870 mouse %s\n872 click\n"
            "4700 capture @table.png\n4700 dump @table.json\n4710 close\n" % (PLAY, SCORES_BACK), 5000)
    r.common_checks()
    e = r.dump("entry.json")
    expect(e["screen"] == "nameentry", "frame 850 is on %s, not the name entry" % e["screen"])
    score = e["game"]["playerInfo"]["score"]
    expect(score > 1, "the game scored %d; the fixture needs more" % score)
    row = next(i for i, s in enumerate(FIXTURE_SCORES) if s < score)
    names = ["S%02d" % i for i in range(9)]
    want = list(zip(names, FIXTURE_SCORES))
    want = want[:row] + [("ABC", score)] + want[row:8]
    expect(read_table(r.root) == want, "saved table %s, wanted %s" % (read_table(r.root), want))
    expect([1 for f, sc, w in r.heard("stream") if sc == "nameentry" and w.endswith("monkey5.ogg")],
           "no high-score music during the name entry")
    # Back to the menu, then the demo, then the table (show only) with the new name in its row.
    order = [s for s, *_ in r.screens()]
    expect(order[:7] == ["menu", "game", "nameentry", "menu", "demo", "menu", "highscores"], "screens %s" % order)
    expect(r.dump("table.json")["screen"] == "highscores", "frame 4700 is not the table")
    y = 267 + 31 * row
    typed = region(read_png(os.path.join(r.dir, "entry.png")), 520, y, 580, y + 20)
    shown = region(read_png(os.path.join(r.dir, "table.png")), 520, y, 580, y + 20)
    below = region(read_png(os.path.join(r.dir, "table.png")), 520, y + 31, 580, y + 51)
    expect(typed == shown, "the table does not show the typed name in row %d" % row)
    expect(shown != below, "row %d looks like the row below it" % row)
    return r


def case_name_keys(ear, src, work):
    """Keys of the game do not reach the name; Return confirms it as Back does; Escape does not."""
    # The window gets Space as a key and as a typed character, and Return as its control
    # character (13), as a desktop delivers them.
    r = Run(ear, src, work, "name_keys",
            ["1", "--wall", "1", "--scores", ",".join(map(str, FIXTURE_SCORES))],
            "5 click %s\n100 click\n200 tap SPACE\n200 char 32\n700 tap ESCAPE\n"
            "850 tap ESCAPE\n850 char 27\n860 text ab\n870 dump @entry.json\n870 tap RETURN\n870 char 13\n900 dump @menu.json\n910 close\n"
            % PLAY, 1000)
    r.common_checks()
    expect(r.dump("entry.json")["screen"] == "nameentry", "Escape left the name entry")
    order = [s for s, *_ in r.screens()]
    expect(order == ["menu", "game", "nameentry", "menu"], "screens %s" % order)
    # Return after frame 870 is seen by the next frame, which leaves the screen.
    expect(r.screen_at(870) == "nameentry" and r.screen_at(871) == "menu", "Return did not confirm the name")
    rows = read_table(r.root)
    expect(rows and any(n == "AB" for n, sc in rows), "the saved name is not AB: %s" % rows)
    return r


def case_win(ear, src, work):
    """The last level won: the end screen, the shutter over it, then the table only when the score
    enters it, and otherwise straight back to the menu, never the game-over screen."""
    out = []
    # An empty wall counts as cleared on the first frame; its score is 0.
    for name, scores, order in (
            ("win_menu", FIXTURE_SCORES, ["menu", "game", "end", "menu"]),
            ("win_table", [9, 8, 7, 6, 5, 4, 3, 2, -1], ["menu", "game", "end", "nameentry", "menu"])):
        r = Run(ear, src, work, name, ["1", "--scores", ",".join(map(str, scores))],
                "5 click %s\n100 capture @end.png\n100 click\n300 text ab\n310 tap RETURN\n310 char 13\n400 close\n" % PLAY,
                600)
        r.common_checks()
        got = [s for s, *_ in r.screens()]
        expect(got == order, "%s: screens %s" % (name, got))
        end_frames = [(f, h) for f, h, sc in r.frames if sc == "end"]
        # The end picture stays while the shutter closes: the first shutter frames (still off
        # the screen) show it unchanged, and no frame of the cleared level comes between.
        still = end_frames[:next(i for i, (f, h) in enumerate(end_frames) if f > 100)]
        expect(still and all(h == still[0][1] for f, h in still), "%s: the end picture changed before the click" % name)
        expect(end_frames[[f for f, h in end_frames].index(101)][1] == still[0][1],
               "%s: the frame after the click is not the end picture" % name)
        if name == "win_table":
            expect(any(n == "AB" for n, sc in read_table(r.root)), "%s: table %s" % (name, read_table(r.root)))
        out.append(r)
    return out


def case_game_over(ear, src, work):
    """A score too low for the table: straight to the game-over screen, the table untouched."""
    r = Run(ear, src, work, "game_over", ["1", "--wall", "1"],
            "5 click %s\n100 click\n300 tap ESCAPE\n450 close\n" % PLAY, 700)
    r.common_checks()
    order = [s for s, *_ in r.screens()]
    expect(order == ["menu", "game", "gameover"], "screens %s" % order)
    expect(read_table(r.root) is None, "hiscores.raw was written")
    return r


def case_idle(ear, src, work):
    """Eight idle seconds run the demo; the next idle period shows the table; then the demo again."""
    dumps = "".join("%d dump @idle%d.json\n" % (f, f) for f in range(25, 900, 25))
    r = Run(ear, src, work, "idle", ["1", "--wall", "1"], dumps, 7000)
    r.common_checks()
    order = [s for s, *_ in r.screens()]
    expect(order[:6] == ["menu", "demo", "menu", "highscores", "menu", "demo"], "screens %s" % order)
    demo_at = first_frame_of(r, "demo")
    ticks = [(f, r.dump("idle%d.json" % f)) for f in range(25, 900, 25)]
    menu_ticks = [d["ticks"] for f, d in ticks if f < demo_at]
    later = [d for f, d in ticks if f >= demo_at]
    # The demo starts at the first frame after 8000 ms without mouse activity, not before.
    expect(menu_ticks[-1] <= 8000 + 20 and later and later[0]["ticks"] > 8000, "idle period %s" % menu_ticks[-3:])
    # The table keeps the menu music: no stream starts while it shows.
    expect(not [1 for f, s, w in r.heard("stream") if s == "highscores"], "music changed for the table")
    # A show-only visit saves the table, the defaults when there was no file.
    expect(read_table(r.root) == DEFAULT_TABLE, "saved table %s" % read_table(r.root))
    return r


def case_options(ear, src, work):
    """Both volumes change, are heard at once, clamp at 9, and are saved when the screen closes."""
    s = "5 click %s\n" % OPTIONS
    clicks = [MUSIC_UP, MUSIC_UP, MUSIC_DOWN, MUSIC_DOWN, SOUND_UP, SOUND_UP, SOUND_DOWN]
    for i, at in enumerate(clicks):
        s += "%d click %s\n" % (20 + 10 * i, at)
    s += "10 capture @bars_before.png\n100 capture @bars.png\n110 click %s\n130 close\n" % OPTIONS_BACK
    r = Run(ear, src, work, "options", ["1"], s, 300)
    r.common_checks()
    heard = [w for f, sc, w in r.heard("global") if sc == "options"]
    changes = [w for i, w in enumerate(heard) if i == 0 or w != heard[i - 1]]
    want = ["global 80 50 80", "global 90 50 90", "global 80 50 80", "global 70 50 70",
            "global 70 60 70", "global 70 70 70", "global 70 60 70"]
    expect(changes == want, "volumes heard %s" % changes)
    # Each click is heard while the frame that sees it is drawn (20 frames presented before it).
    first_change = next(f for f, sc, w in r.heard("global") if sc == "options" and w == "global 90 50 90")
    expect(first_change == 20, "the first change was heard after frame %d" % first_change)
    expect(read_ints(r.root, "prefvol.raw", 2) == [6, 7], "prefvol.raw %s" % read_ints(r.root, "prefvol.raw", 2))
    # The bars: music from step 8 (84 pixels) to 7 (74), sound from 5 (50) to 6 (64).
    before = read_png(os.path.join(r.dir, "bars_before.png"))
    after = read_png(os.path.join(r.dir, "bars.png"))
    for name, top, lo, hi in (("music", 159, 74, 84), ("sound", 221, 50, 64)):
        cols = sorted({x - 518 for y in range(top, top + 18) for x in range(518, 640) if before[y][x] != after[y][x]})
        expect(cols and cols[0] == lo and cols[-1] == hi - 1, "%s bar changed in columns %s" % (name, cols[:3] + cols[-3:]))
    order = [sc for sc, *_ in r.screens()]
    expect(order == ["menu", "options", "menu"], "screens %s" % order)
    return r


RESET_QUESTION = "Reset scores|Reset the high scores and the levels reached?"
RESET_QUESTION_FR = "Effacer les scores|Effacer les meilleurs scores et les niveaux atteints ?"


def case_reset(ear, src, work):
    """The score reset asks first, once per press: yes restores the default table and puts the
    chooser back to 1; no keeps both. The question is in the player's language."""
    fixture = ["5", "--wall", "all", "--allowed", "4", "--scores", ",".join(map(str, FIXTURE_SCORES))]
    kept = list(zip(["S%02d" % i for i in range(9)], FIXTURE_SCORES))
    out = []
    # The button is held over the reset for ten frames: one question.
    script = ("5 click %s\n20 mouse %s\n20 down\n30 up\n40 click %s\n60 click %s\n200 dump @game.json\n210 close\n"
              % (OPTIONS, RESET, OPTIONS_BACK, PLAY))
    for name, options, question, level in (("reset", [], RESET_QUESTION, 1),
                                           ("reset_no", ["yesno=no"], RESET_QUESTION, 4),
                                           ("reset_french", ["lang=FRANCAIS"], RESET_QUESTION_FR, 1)):
        r = Run(ear, src, work, name, fixture, script, 400, options)
        r.common_checks([question])
        if level == 1:
            expect(read_table(r.root) == DEFAULT_TABLE, "%s: table after the reset %s" % (name, read_table(r.root)))
            expect(read_ints(r.root, "al.raw", 1) == [1], "%s: al.raw %s" % (name, read_ints(r.root, "al.raw", 1)))
        else:
            expect(read_table(r.root) == kept, "%s: the table changed: %s" % (name, read_table(r.root)))
            expect(read_ints(r.root, "al.raw", 1) == [4], "%s: al.raw %s" % (name, read_ints(r.root, "al.raw", 1)))
        g = r.dump("game.json")
        expect(g["screen"] == "game" and g["game"]["gCurrentLevel"] == level,
               "%s: after the reset the game is on level %s" % (name, g["game"]["gCurrentLevel"]))
        out.append(r)
    return out


def designed_steps(hold_ms, delays):
    """Steps a button held hold_ms gives: one at once, then one after each delay (in steps of
    1/64 s, the counter the delays were designed on)."""
    t, n = 0.0, 0
    for d in delays:
        if t >= hold_ms:
            break
        n += 1
        t += d * 1000.0 / 64
    return n


def case_steps(ear, src, work):
    """The chooser's and the volumes' arrows: a click moves one step, a hold repeats as designed."""
    out = []
    chooser = [100 - 10 * k if k < 10 else 4 for k in range(40)]
    for hold in (100, 130, 2000, 5000):
        r = Run(ear, src, work, "steps_chooser_%d" % hold, ["30", "--wall", "all", "--allowed", "30"],
                "3 mouse %s\n10 down\n10+%d up\n20 click %s\n150 dump @game.json\n160 close\n"
                % (LEFT_ARROW, hold, PLAY), 400)
        r.common_checks()
        level = r.dump("game.json")["game"]["gCurrentLevel"]
        want = designed_steps(hold, chooser)
        expect(30 - level == want, "a %d ms press on the chooser moved %d levels, not %d" % (hold, 30 - level, want))
        out.append(r)
    for hold in (60, 100, 2000):
        r = Run(ear, src, work, "steps_volume_%d" % hold, ["1", "--volumes", "0,0"],
                "5 click %s\n15 mouse %s\n20 down\n20+%d up\n40 click %s\n60 close\n"
                % (OPTIONS, MUSIC_UP, hold, OPTIONS_BACK), 300)
        r.common_checks()
        sample, music = read_ints(r.root, "prefvol.raw", 2)
        want = designed_steps(hold, [16] * 20)
        expect(music == want and sample == 0, "a %d ms press on music up gave step %d, not %d" % (hold, music, want))
        out.append(r)
    return out


def case_pause(ear, src, work):
    """P shows the PAUSE label over the frame, presented once; the next frame is the game alone."""
    r = Run(ear, src, work, "pause", ["1", "--wall", "1"],
            "5 click %s\n100 click\n200 key P down\n201+20 key P up\n201+30 capture @paused.png\n"
            "201+40 dump @paused.json\n201+100 key P down\n201+120 key P up\n202 capture @after.png\n"
            "250 tap ESCAPE\n400 close\n" % PLAY, 600)
    r.common_checks()
    d = r.dump("paused.json")
    expect(d["screen"] == "game" and d["frame"] == 201, "the pause presented %d frames" % (d["frame"] - 200))
    paused = read_png(os.path.join(r.dir, "paused.png"))
    after = read_png(os.path.join(r.dir, "after.png"))
    diff = [(x, y) for y in range(600) for x in range(800) if paused[y][x] != after[y][x]]
    expect(diff, "the paused frame shows nothing over the game")
    xs, ys = [x for x, y in diff], [y for x, y in diff]
    x1, y1, x2, y2 = min(xs), min(ys), max(xs) + 1, max(ys) + 1
    # One plate in the middle of the play field, on the high-score font's ground.
    expect(170 < x1 and x2 < 786 and 60 <= x2 - x1 <= 200 and 30 <= y2 - y1 <= 60,
           "the label covers (%d, %d)-(%d, %d)" % (x1, y1, x2, y2))
    expect(abs((x1 + x2) / 2 - 478) <= 1 and abs((y1 + y2) / 2 - 300) <= 1, "the label is not centred")
    expect(paused[y1 + 5][x1 + 5] == (0x2e, 0x1e, 0x12), "the plate is %s" % (paused[y1 + 5][x1 + 5],))
    # The glyphs of the highlighted lettering: bright yellow inside the plate.
    bright = [p for row in region(paused, x1, y1, x2, y2) for p in row if p[0] > 200 and p[1] > 180 and p[2] < 160]
    expect(len(bright) > 100, "no lettering on the plate (%d bright pixels)" % len(bright))
    return r


def case_close(ear, src, work):
    """Closing the window in any screen ends the program through its shutdown."""
    runs = [
        ("menu", ["1"], "30 close\n", None),
        ("options", ["1"], "5 click %s\n30 close\n" % OPTIONS, None),
        ("game", ["1", "--wall", "1"], "5 click %s\n60 close\n" % PLAY, None),
        ("gameover", ["1", "--wall", "1"], "5 click %s\n100 click\n300 tap ESCAPE\n450 close\n" % PLAY, None),
        ("nameentry", ["1", "--wall", "1", "--scores", ",".join(map(str, FIXTURE_SCORES))],
         "5 click %s\n100 click\n700 tap ESCAPE\n850 text ab\n860 close\n" % PLAY, "AB"),
        ("highscores", ["1", "--wall", "1"], None, None),
    ]
    out = []
    for screen, args, script, typed in runs:
        frames = 5000
        if script is None:
            # The table shows after idling twice (the demo comes first); close once it shows.
            probe = Run(ear, src, work, "close_probe", args, "", 4500)
            script = "%d close\n" % (first_frame_of(probe, "highscores") + 40)
        r = Run(ear, src, work, "close_" + screen, args, script, frames)
        r.common_checks()
        closed_at = int(script.strip().splitlines()[-1].split()[0])
        expect(r.screen_at(closed_at) == screen, "frame %d is on %s, not %s" % (closed_at, r.screen_at(closed_at), screen))
        # The front end presents nothing more once the window is gone; the game's own screens
        # may finish the frame they are in.
        slack = 1 if screen in ("menu", "options", "highscores", "nameentry") else 50
        expect(r.frames[-1][0] <= closed_at + slack, "%d frames after the close" % (r.frames[-1][0] - closed_at))
        if typed:
            rows = read_table(r.root)
            expect(rows and any(n == typed for n, s in rows), "the entry was not saved on close: %s" % rows)
        if screen == "options":
            expect(read_ints(r.root, "prefvol.raw", 2) == [5, 8], "volumes not saved on close")
        out.append(r)
    # Quit in the menu ends the program the same way, at the end of the frame that sees the click.
    r = Run(ear, src, work, "quit", ["1"], "20 click %s\n" % QUIT, 500)
    r.common_checks()
    expect(r.frames[-1][0] == 21 and r.screen_at(21) == "menu", "Quit ended after frame %d" % r.frames[-1][0])
    out.append(r)
    return out


CASES = {
    "menu_play": case_menu_play, "name_entry": case_name_entry, "game_over": case_game_over,
    "name_keys": case_name_keys, "win": case_win, "idle": case_idle, "options": case_options,
    "reset": case_reset, "close": case_close, "steps": case_steps, "pause": case_pause,
}


def main(argv, usage):
    if len(argv) != 3 or argv[2] not in CASES:
        print(usage)
        return 2
    ear, src, case = argv
    with tempfile.TemporaryDirectory(prefix="tamzo-frontend-") as work:
        try:
            result = CASES[case](ear, src, work)
        except Failure as f:
            print("FAIL %s: %s" % (case, f))
            return 1
        runs = result if isinstance(result, list) else [result]
        summary = "".join("# %s\n%s" % (os.path.basename(r.root), r.summary()) for r in runs)
        summary = summary.replace(work + "/", "")
    diff = settle(os.path.join(HERE, "expected", case + ".txt"), summary, first_line_differing)
    if diff:
        print("FAIL %s: summary %s" % (case, "\n".join(diff)))
        return 1
    print("ok", case)
    return 0
