#!/usr/bin/python3
"""Checks the game's sounds and music as the player will hear them.

Every file the sound engine loads must exist and decode (the tunes through oggdec), be 16-bit
44100 Hz, last a plausible time, never clip, and sit at a level close to the others; the loops
(the magnet hum and every tune) must join without a jump, a gap or a DC offset.

Usage: /usr/bin/python3 tests/gen/check_audio.py [AUDIO_DIR]   (default: data/audio of the
repository holding this script). Prints one line per failure and ends with "N passed, M failed".
"""

import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "tools"))
import gen_audio_measure as measure  # noqa: E402  (the measures docs/audio.md states)

SR = 44100

# name: (shortest, longest) in seconds
EFFECTS = {}
for _n in ("ballbat1", "ballbat2", "ballbat3", "ballbatlow1", "ballbatlow_2", "ballbatlow_3",
           "ballbatmedium1", "ballbatmedium2", "ballbatmedium3", "wall", "wall2"):
    EFFECTS[_n] = (0.02, 0.5)
for _i in (1, 2, 3):
    EFFECTS["ballbatheavy%d" % _i] = (0.08, 0.8)
    EFFECTS["fruit_%d" % _i] = (0.08, 0.8)
    EFFECTS["cassecaissemetal%d" % _i] = (0.15, 1.5)
    EFFECTS["caissewood%d" % _i] = (0.08, 1.0)
EFFECTS.update({"cassecaisse1": (0.2, 1.5), "cassecaisse2": (0.2, 1.5),
                "ballinaimant": (0.5, 4.0), "shoot": (0.1, 1.0), "larger": (0.2, 1.5),
                "lower": (0.2, 1.5), "extralife": (0.5, 3.0), "spaceinv": (0.5, 3.0)})

WORLD_TUNES = ["island", "lagoon", "jungle1", "falls", "volcano", "temple"]
TUNES = ["monkey2", "monkey5", "gov", "tamzog"] + WORLD_TUNES
TUNE_LENGTH = (60.0, 240.0)
WORLD_TUNE_LENGTH = (120.0, 180.0)
LOOPS = {"ballinaimant"} | set(TUNES)

# Peaks below -1 dBFS; the tunes are set by their loudness, which leaves their peaks lower.
PEAK_RANGE_DB = (-14.0, -1.0)
EFFECT_PEAK_RANGE_DB = (-14.0, -1.0)

# The documented targets (docs/audio.md): loudest 50 ms, A-weighted, per group of effects, within
# 1.5 dB; every tune's 90th percentile of 50 ms A-weighted levels at -21 dB within 1.5 dB, so the
# bat and brick sounds stand 3 dB or more above the music.
IMPACTS = [n for n in EFFECTS if n.startswith(("ballbat", "cassecaisse", "caissewood", "wall"))]
A_TARGET_DB = {"impact": -17.0, "cue": -18.0, "hum": -24.0}
A_TOLERANCE_DB = 1.5
MUSIC_P90_DB = (-22.5, -19.5)
ABOVE_MUSIC_DB = 3.0
# Body: an impact's spectral flatness at least -40 dB (a bare tone is far below), and the
# median over all effects at least -30 dB.
IMPACT_FLATNESS_DB = -40.0
MEDIAN_FLATNESS_DB = -30.0
# Different events never sound alike: their profiles differ by 8 dB RMS or more. Variants of one
# event differ in timbre, not only in pitch: their timbre vectors lie 1.0 or more apart.
EVENT_LIKENESS_DB = 8.0
VARIANT_TIMBRE = 1.0
VARIANT_SETS = [["ballbat1", "ballbat2", "ballbat3"], ["ballbatlow1", "ballbatlow_2", "ballbatlow_3"],
                ["ballbatmedium1", "ballbatmedium2", "ballbatmedium3"],
                ["ballbatheavy1", "ballbatheavy2", "ballbatheavy3"],
                ["cassecaissemetal1", "cassecaissemetal2", "cassecaissemetal3"],
                ["caissewood1", "caissewood2", "caissewood3"]]
SEAM_DB = 3.0   # a tune's last and first 2 s differ by less than this (A-weighted RMS)


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, name, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL %s: %s" % (name, what))
        return ok


def read_wav(path, keep_channels=False):
    """Returns (samples as float in [-1, 1] of the first channel, or (n, channels) with
    keep_channels, rate, bits, error)."""
    try:
        with wave.open(path, "rb") as w:
            rate, width, ch = w.getframerate(), w.getsampwidth(), w.getnchannels()
            raw = w.readframes(w.getnframes())
    except (OSError, EOFError, wave.Error) as e:
        return None, 0, 0, str(e)
    if width != 2:
        return None, rate, width * 8, "not 16-bit"
    x = np.frombuffer(raw, dtype="<i2").astype(np.float64)
    if keep_channels:
        x = x[: len(x) // ch * ch].reshape(-1, ch)
    elif ch > 1:
        x = x[: len(x) // ch * ch].reshape(-1, ch)[:, 0]
    return x / 32768.0, rate, 16, None


def db(v):
    return 20.0 * math.log10(max(v, 1e-12))


def longest_full_scale_run(x):
    full = np.abs(x) >= 32766.0 / 32768.0
    best = run = 0
    if not full.any():
        return 0
    for f in full.tolist():
        run = run + 1 if f else 0
        best = max(best, run)
    return best


def loudest_window(x, seconds=0.05):
    w = max(1, int(seconds * SR))
    if len(x) <= w:
        return math.sqrt(float(np.mean(x * x)))
    c = np.concatenate([[0.0], np.cumsum(x * x)])
    return math.sqrt(max(0.0, float(np.max(c[w:] - c[:-w])) / w))


def check_seam(rep, name, x):
    """The sample after the last is the first: its step (and its change of slope) must look
    like the steps inside the file, not like a click."""
    d1 = np.abs(np.diff(x))
    d2 = np.abs(np.diff(x, 2))
    floor = 64.0 / 32768.0
    jump = abs(x[0] - x[-1])
    bend = abs(x[0] - (2.0 * x[-1] - x[-2]))
    lim1 = max(1.5 * float(np.percentile(d1, 99.9)), floor)
    lim2 = max(1.5 * float(np.percentile(d2, 99.9)), floor)
    rep.check(jump <= lim1, name, "loop seam jumps by %.4f (inside steps reach %.4f)" % (jump, lim1 / 1.5))
    rep.check(bend <= lim2, name, "loop seam bends by %.4f (inside reaches %.4f)" % (bend, lim2 / 1.5))
    quiet = np.abs(x) <= 4.0 / 32768.0
    lead = int(np.argmin(quiet)) if not quiet.all() else len(x)
    trail = int(np.argmin(quiet[::-1])) if not quiet.all() else len(x)
    rep.check(lead + trail < int(0.01 * SR), name,
              "a gap at the loop point: %.1f ms of silence at the start, %.1f ms at the end"
              % (1000.0 * lead / SR, 1000.0 * trail / SR))
    edge = int(0.02 * SR)
    whole = math.sqrt(float(np.mean(x * x)))
    head = math.sqrt(float(np.mean(x[:edge] ** 2)))
    tail = math.sqrt(float(np.mean(x[-edge:] ** 2)))
    rep.check(min(head, tail) >= whole * 10 ** (-30 / 20.0), name,
              "near-silent edge at the loop point (start %.1f dB, end %.1f dB below the whole)"
              % (db(whole) - db(head), db(whole) - db(tail)))
    rep.check(abs(float(np.mean(x))) < 0.005, name, "DC offset %.4f" % float(np.mean(x)))


def check_file(rep, name, x, rate, bits, length_range, effect):
    if not rep.check(rate == SR and bits == 16, name, "%d Hz %d-bit, want 44100 Hz 16-bit" % (rate, bits)):
        return
    secs = len(x) / float(SR)
    rep.check(length_range[0] <= secs <= length_range[1], name,
              "lasts %.3f s, want %.2f..%.2f s" % (secs, length_range[0], length_range[1]))
    if len(x) < 3:
        return
    run = longest_full_scale_run(x)
    rep.check(run < 2, name, "clips: %d full-scale samples in a row" % run)
    peak = db(float(np.max(np.abs(x))))
    lo, hi = EFFECT_PEAK_RANGE_DB if effect else PEAK_RANGE_DB
    rep.check(lo <= peak <= hi, name, "peak %.1f dBFS, want %.0f..%.0f" % (peak, lo, hi))
    if name in LOOPS:
        check_seam(rep, name, x)


def group(name):
    if name == "ballinaimant":
        return "hum"
    return "impact" if name in IMPACTS else "cue"


def event(name):
    return name.rstrip("0123456789").rstrip("_")


def check_effects_together(rep, fx, music_p90):
    """What can only be judged across files: loudness against the targets and the music, body,
    and likeness between events and between variants."""
    for name, x in sorted(fx.items()):
        loud = measure.loudness(x)
        want = A_TARGET_DB[group(name)]
        rep.check(abs(loud - want) <= A_TOLERANCE_DB, name,
                  "A-weighted loudness %.1f dB, target %.0f +- %.1f" % (loud, want, A_TOLERANCE_DB))
        if name in IMPACTS:
            rep.check(loud >= music_p90 + ABOVE_MUSIC_DB, name,
                      "%.1f dB A, not %.0f dB above the music's 90th percentile (%.1f)"
                      % (loud, ABOVE_MUSIC_DB, music_p90))
            flat = measure.flatness(x)
            rep.check(flat >= IMPACT_FLATNESS_DB, name,
                      "spectral flatness %.1f dB: a bare tone (want %.0f or more)" % (flat, IMPACT_FLATNESS_DB))
    flats = [measure.flatness(x) for x in fx.values()]
    rep.check(float(np.median(flats)) >= MEDIAN_FLATNESS_DB, "effects",
              "median spectral flatness %.1f dB, want %.0f or more" % (float(np.median(flats)), MEDIAN_FLATNESS_DB))
    names = sorted(fx)
    profiles = {n: measure.profile(fx[n]) for n in names}
    close = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if event(a) != event(b):
                d = float(np.sqrt(np.mean((profiles[a] - profiles[b]) ** 2)))
                if d < EVENT_LIKENESS_DB:
                    close.append("%s/%s %.1f" % (a, b, d))
    rep.check(not close, "effects", "different events that sound alike (< %.0f dB): %s" % (EVENT_LIKENESS_DB, close))
    for vs in VARIANT_SETS:
        tim = {n: measure.timbre(fx[n]) for n in vs if n in fx}
        for i, a in enumerate(vs):
            for b in vs[i + 1:]:
                if a in tim and b in tim:
                    d = float(np.linalg.norm(tim[a] - tim[b]))
                    rep.check(d >= VARIANT_TIMBRE, a, "differs from %s only in pitch (timbre distance %.2f)" % (b, d))


def check_tune_mix(rep, name, x2):
    """A tune: stereo with a real width, its level, and the wrap without a jump in level."""
    rep.check(x2.ndim == 2 and x2.shape[1] == 2, name, "not stereo")
    if x2.ndim != 2 or x2.shape[1] != 2:
        return None
    side = x2[:, 0] - x2[:, 1]
    mid = x2[:, 0] + x2[:, 1]
    width = db(math.sqrt(float(np.mean(side ** 2)))) - db(math.sqrt(float(np.mean(mid ** 2))))
    rep.check(width > -30.0, name, "the two channels are nearly the same (side %.1f dB below mid)" % -width)
    mono = x2.mean(1)
    p90 = float(np.percentile(measure.music_levels(mono), 90))
    rep.check(MUSIC_P90_DB[0] <= p90 <= MUSIC_P90_DB[1], name,
              "90th percentile %.1f dB A, want %.1f..%.1f" % (p90, MUSIC_P90_DB[0], MUSIC_P90_DB[1]))
    w = int(2 * SR)
    aw = measure.a_weight(np.concatenate([mono[-w:], mono[:w]]))
    tail, head = db(math.sqrt(float(np.mean(aw[:w] ** 2)))), db(math.sqrt(float(np.mean(aw[w:] ** 2))))
    rep.check(abs(tail - head) < SEAM_DB, name,
              "the last 2 s (%.1f dB A) and the first 2 s (%.1f dB A) differ by %.1f dB at the wrap"
              % (tail, head, abs(tail - head)))
    if name in WORLD_TUNES:
        secs_ = len(mono) / float(SR)
        rep.check(WORLD_TUNE_LENGTH[0] <= secs_ <= WORLD_TUNE_LENGTH[1], name,
                  "lasts %.0f s, a world's tune should last %.0f..%.0f s" % ((secs_,) + WORLD_TUNE_LENGTH))
    return p90


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[0] if argv else os.path.join(here, "..", "..", "data", "audio")
    rep = Report()
    fx = {}
    for name in sorted(EFFECTS):
        path = os.path.join(folder, name + ".wav")
        if not rep.check(os.path.isfile(path), name + ".wav", "missing"):
            continue
        x, rate, bits, err = read_wav(path)
        if not rep.check(err is None, name + ".wav", "does not decode: %s" % err):
            continue
        check_file(rep, name, x, rate, bits, EFFECTS[name], True)
        fx[name] = x
    p90s = []

    with tempfile.TemporaryDirectory() as tmp:
        for name in TUNES:
            path = os.path.join(folder, name + ".ogg")
            if not rep.check(os.path.isfile(path), name + ".ogg", "missing"):
                continue
            out = os.path.join(tmp, name + ".wav")
            try:
                r = subprocess.run(["oggdec", "-Q", "-o", out, path], capture_output=True)
                ok = r.returncode == 0 and os.path.isfile(out)
                err = r.stderr.decode(errors="replace").strip()
            except OSError as e:
                ok, err = False, "oggdec: %s" % e
            if not rep.check(ok, name + ".ogg", "does not decode: %s" % err):
                continue
            x, rate, bits, err = read_wav(out)
            if not rep.check(err is None, name + ".ogg", "decoded file unreadable: %s" % err):
                continue
            check_file(rep, name, x, rate, bits, TUNE_LENGTH, False)
            x2, _, _, _ = read_wav(out, keep_channels=True)
            p = check_tune_mix(rep, name, x2 / 1.0)
            if p is not None:
                p90s.append(p)
    if fx and p90s:
        check_effects_together(rep, fx, max(p90s))
    print("%d passed, %d failed" % (rep.passed, rep.failed))
    return 1 if rep.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
