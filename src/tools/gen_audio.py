#!/usr/bin/python3
"""Synthesises every sound effect and tune of Tamzo into data/audio/.

Usage: /usr/bin/python3 src/tools/gen_audio.py [--out ROOT]

ROOT is the repository root by default; files go to ROOT/data/audio/. Nothing is recorded or
sampled: every sound is built here from oscillators, decaying modes and hashed noise, with our
own random sequence, so running the script again writes the same bytes. The tunes are encoded
with oggenc at a fixed quality and serial number for the same reason.

Needs Debian's python3-numpy and vorbis-tools (oggenc).
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 44100
PEAK = 10.0 ** (-3.0 / 20.0)          # -3 dBFS
SFX_LOUDNESS_CAP = 10.0 ** (-13.0 / 20.0)  # loudest 50 ms RMS of an effect
OGG_QUALITY = "2"
OGG_SERIAL_BASE = 7340


# ---------------------------------------------------------------------------------------------
# Building blocks. Only plain arithmetic, sin and exp go into a signal, so the output does not
# depend on anything but this file.

class Rng:
    """xorshift32: our own sequence, so no library update can change a generated file."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def uniform(self, lo=0.0, hi=1.0):
        return lo + (hi - lo) * (self.next() / 4294967296.0)

    def randint(self, n):
        return self.next() % n

    def choice(self, seq):
        return seq[self.randint(len(seq))]

    def weighted(self, items):
        """items: list of (value, weight)."""
        total = sum(w for _, w in items)
        r = self.uniform(0.0, total)
        for v, w in items:
            r -= w
            if r < 0.0:
                return v
        return items[-1][0]


def secs(t):
    return int(round(t * SR))


def tvec(n):
    return np.arange(n, dtype=np.float64) / SR


def noise(n, seed):
    """White noise in [-1, 1) from an integer hash of the sample index (exact, vectorised)."""
    x = (np.arange(n, dtype=np.uint64) + np.uint64(seed * 0x9E3779B1)) & np.uint64(0xFFFFFFFF)
    x ^= x >> np.uint64(16)
    x = (x * np.uint64(0x7FEB352D)) & np.uint64(0xFFFFFFFF)
    x ^= x >> np.uint64(15)
    x = (x * np.uint64(0x846CA68B)) & np.uint64(0xFFFFFFFF)
    x ^= x >> np.uint64(16)
    return x.astype(np.float64) / 2147483648.0 - 1.0


def decay(n, tau):
    return np.exp(-tvec(n) / tau)


def ramp_in(x, t):
    n = min(len(x), max(1, secs(t)))
    x[:n] *= np.linspace(0.0, 1.0, n, endpoint=False)
    return x


def fade_out(x, t):
    n = min(len(x), max(1, secs(t)))
    x[len(x) - n:] *= np.linspace(1.0, 0.0, n)
    return x


def osc(freq, n, phase=0.0):
    """Sine at a constant frequency or following a per-sample frequency array."""
    if np.isscalar(freq):
        return np.sin(2.0 * math.pi * (freq * tvec(n) + phase))
    ph = np.cumsum(freq) / SR
    ph -= ph[0]
    return np.sin(2.0 * math.pi * (ph + phase))


def modes(n, parts, start=0):
    """Sum of decaying sines: parts = [(freq, amp, tau), ...]. The impulse answer of a body."""
    out = np.zeros(n)
    m = n - start
    for f, a, tau in parts:
        out[start:] += a * np.sin(2.0 * math.pi * f * tvec(m)) * decay(m, tau)
    return out


def biquad(x, kind, f0, q):
    """RBJ cookbook filter, run sample by sample (only on short signals)."""
    w = 2.0 * math.pi * f0 / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    elif kind == "hp":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    else:  # band pass, 0 dB peak
        b = [alpha, 0.0, -alpha]
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2 = b[0] / a0, b[1] / a0, b[2] / a0
    a1 /= a0
    a2 /= a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x.tolist()):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return np.array(y)


def place(out, sig, start, gain=1.0):
    """Adds sig into out at start, cut at the end."""
    end = min(len(out), start + len(sig))
    if end > start:
        out[start:end] += gain * sig[:end - start]


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------------------------------------
# Sound effects

def tok(n_total, f0, ratios, amps, tau, click_hz, click_gain, seed, thump=None):
    """A ball on a wooden plank: a short click of contact noise and the plank's bending modes,
    the higher ones damped faster, as wood does."""
    n = secs(n_total)
    parts = []
    for r, a in zip(ratios, amps):
        parts.append((f0 * r, a, tau / (r ** 0.6)))
    if thump:
        parts.append(thump)
    out = modes(n, parts)
    click = biquad(noise(secs(0.006), seed), "bp", click_hz, 1.2)
    click *= decay(len(click), 0.0015)
    place(out, click, 0, click_gain)
    ramp_in(out, 0.0006)
    return fade_out(out, 0.01)


BEAM = [1.0, 2.76, 5.40]


def sfx_bat_light(i):
    f0 = [820.0, 905.0, 760.0][i]
    return tok(0.14, f0, BEAM, [1.0, 0.45, 0.15], 0.028, 3600.0 + 300 * i, 2.5, 11 + i)


def sfx_bat_low(i):
    # The soft contacts: a duller, lower knock.
    f0 = [540.0, 480.0, 600.0][i]
    return tok(0.16, f0, BEAM, [1.0, 0.3, 0.06], 0.034, 2200.0 + 200 * i, 1.6, 21 + i)


def sfx_bat_medium(i):
    f0 = [390.0, 430.0, 355.0][i]
    return tok(0.2, f0, BEAM, [1.0, 0.5, 0.18], 0.05, 2800.0 + 250 * i, 2.2, 31 + i,
               thump=(150.0 + 12 * i, 0.5, 0.035))


def sfx_bat_heavy(i):
    # The evil ball: a deep thud with a crack on top.
    f0 = [205.0, 182.0, 228.0][i]
    n = secs(0.34)
    out = tok(0.34, f0, BEAM, [1.0, 0.55, 0.25], 0.085, 1900.0 + 300 * i, 3.0, 41 + i,
              thump=(72.0 + 6 * i, 1.1, 0.07))
    crack = biquad(noise(secs(0.05), 51 + i), "bp", 1200.0 + 200 * i, 0.8) * decay(secs(0.05), 0.012)
    place(out, crack, 0, 1.2)
    # the body drops a little in pitch as it absorbs the blow
    sweep = np.linspace(f0 * 0.7, f0 * 0.55, n)
    out += 0.35 * osc(sweep, n) * decay(n, 0.06)
    return fade_out(out, 0.02)


def blip_note(f, n, bright=0.35):
    x = osc(f, n) + bright * osc(2 * f, n) + 0.12 * osc(3 * f, n)
    x *= decay(n, 0.06)
    ramp_in(x, 0.002)
    return fade_out(x, 0.008)


def sfx_fruit(i):
    notes = [[84, 91], [86, 93], [88, 95, 100]][i]    # C6-G6, D6-A6, E6-B6-E7
    step = secs(0.055)
    n = step * (len(notes) - 1) + secs(0.16)
    out = np.zeros(n)
    for k, m in enumerate(notes):
        place(out, blip_note(midi_hz(m), secs(0.16)), k * step, 1.0 if k == 0 else 0.9)
    return fade_out(out, 0.01)


def sfx_crate_break(i):
    """Wood splintering: a thud, then a burst of cracks of random pitch that thins out."""
    rng = Rng(100 + i)
    n = secs(0.55)
    out = modes(n, [(110.0 + 15 * i, 0.9, 0.05), (260.0 + 20 * i, 0.5, 0.04)])
    t = 0.0
    k = 0
    while t < 0.32:
        start = secs(t)
        fc = rng.uniform(700.0, 3200.0)
        ln = secs(rng.uniform(0.012, 0.04))
        burst = biquad(noise(ln, 200 + 37 * i + k), "bp", fc, 1.5) * decay(ln, ln / SR / 3)
        body = modes(ln * 2, [(rng.uniform(400.0, 1400.0), 0.35, 0.015)])
        g = 1.6 * math.exp(-t / 0.14)
        place(out, burst, start, g)
        place(out, body, start, g)
        t += rng.uniform(0.008, 0.045)
        k += 1
    rubble = biquad(noise(n, 300 + i), "lp", 1800.0, 0.7) * decay(n, 0.09)
    out += 0.5 * rubble
    ramp_in(out, 0.0008)
    return fade_out(out, 0.04)


def sfx_magnet():
    """The magnet hum: 100 Hz with its harmonics and a slow wobble; one second holds whole
    periods of every component and everything starts at phase 0, so the loop has no seam."""
    n = SR
    t = tvec(n)
    wob = 0.8 * np.sin(2.0 * math.pi * 3.0 * t)            # 3 whole wobbles per loop
    base = 2.0 * math.pi * 100.0 * t
    out = np.zeros(n)
    for k, a in [(1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (7, 0.06)]:
        out += a * np.sin(k * base + k * 0.02 * wob)
    am = 1.0 + 0.25 * np.sin(2.0 * math.pi * 5.0 * t)      # 5 whole pulses per loop
    return out * am


def sfx_shoot():
    n = secs(0.36)
    blast = biquad(noise(n, 400), "lp", 4200.0, 0.7) * decay(n, 0.03)
    ramp_in(blast, 0.0008)
    pew = osc(1400.0 * np.exp(-tvec(n) / 0.06) + 220.0, n) * decay(n, 0.07)
    thump = modes(n, [(95.0, 1.0, 0.05), (60.0, 0.6, 0.08)])
    out = 1.4 * blast + 0.55 * pew + 0.9 * thump
    ramp_in(out, 0.0005)
    return fade_out(out, 0.03)


def glide(f_from, f_to, length):
    n = secs(length)
    t = tvec(n) / length
    f = f_from * (f_to / f_from) ** t
    f = f * (1.0 + 0.04 * np.sin(2.0 * math.pi * 18.0 * tvec(n)))   # rubbery warble
    x = osc(f, n) + 0.4 * osc(2 * f, n) + 0.2 * osc(3 * f, n)
    env = np.minimum(1.0, t * 12.0) * (1.0 - t) ** 0.6
    return fade_out(x * env, 0.01)


def sfx_larger():
    return glide(220.0, 880.0, 0.5)


def sfx_lower():
    return glide(880.0, 220.0, 0.5)


def bell_note(f, n, tau=0.35):
    x = (osc(f, n) + 0.5 * osc(2 * f, n) * decay(n, tau * 0.5)
         + 0.25 * osc(3.0 * f, n) * decay(n, tau * 0.3)
         + 0.12 * osc(4.2 * f, n) * decay(n, tau * 0.15))
    x *= decay(n, tau)
    ramp_in(x, 0.002)
    return fade_out(x, 0.02)


def sfx_extralife():
    n = secs(1.25)
    out = np.zeros(n)
    step = secs(0.085)
    for k, m in enumerate([72, 76, 79, 84, 79, 84]):        # C E G C' G C'
        place(out, bell_note(midi_hz(m), secs(0.4), 0.18), k * step, 0.8)
    final = 6 * step
    for m in (84, 88, 91):                                    # the C major chord rings out
        place(out, bell_note(midi_hz(m), n - final, 0.4), final, 0.55)
    return fade_out(out, 0.05)


CLANG = [1.0, 2.32, 4.25, 6.63, 9.38]


def sfx_metal(i):
    """Metal crate resisting: a short clang of inharmonic plate modes."""
    f0 = [420.0, 470.0, 535.0][i]
    n = secs(0.6)
    parts = [(f0 * r * (1.0 + 0.003 * i), a, tau) for r, a, tau in
             zip(CLANG, [0.8, 1.0, 0.6, 0.4, 0.25], [0.22, 0.18, 0.12, 0.08, 0.05])]
    out = modes(n, parts)
    click = biquad(noise(secs(0.01), 500 + i), "hp", 3000.0, 0.7) * decay(secs(0.01), 0.002)
    place(out, click, 0, 1.5)
    ramp_in(out, 0.0005)
    return fade_out(out, 0.04)


def sfx_wood(i):
    """Wooden crate resisting: a hollow knock on a box."""
    f0 = [190.0, 225.0, 260.0][i]
    return tok(0.26, f0, [1.0, 2.1, 4.6], [1.0, 0.5, 0.2], 0.06, 1500.0 + 200 * i, 1.8,
               600 + i, thump=(f0 * 0.55, 0.4, 0.05))


def sfx_spaceinv():
    """The wall starts to come down: four buzzy alarm beeps, each lower than the last."""
    beep = secs(0.2)
    gap = secs(0.07)
    n = 4 * (beep + gap) + secs(0.15)
    out = np.zeros(n)
    for k, f in enumerate([988.0, 880.0, 784.0, 659.0]):
        m = beep + secs(0.12)
        x = np.zeros(m)
        for h, a in [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.12)]:
            x += a * osc(f * h, m)
        x *= np.minimum(1.0, tvec(m) / 0.004)
        x[beep:] *= decay(m - beep, 0.02)
        x *= 1.0 + 0.3 * np.sin(2.0 * math.pi * 30.0 * tvec(m))
        place(out, fade_out(x, 0.005), k * (beep + gap))
    return fade_out(out, 0.02)


def sfx_wall(i):
    f = [2300.0, 1700.0][i]
    return tok(0.07, f, [1.0, 1.52], [1.0, 0.5], 0.01, 5000.0 - 800 * i, 1.2, 700 + i)


def normalise_sfx(x, remove_dc=True):
    if remove_dc:
        x = x - np.mean(x)
    peak = np.max(np.abs(x))
    if peak <= 0.0:
        return x
    x = x * (PEAK / peak)
    w = secs(0.05)
    if len(x) > w:
        c = np.concatenate([[0.0], np.cumsum(x * x)])
        loud = math.sqrt(max(0.0, np.max(c[w:] - c[:-w]) / w))
        if loud > SFX_LOUDNESS_CAP:
            x *= SFX_LOUDNESS_CAP / loud
    return x


def sound_effects():
    fx = {}
    for i in range(3):
        fx["ballbat%d" % (i + 1)] = sfx_bat_light(i)
        fx["ballbatmedium%d" % (i + 1)] = sfx_bat_medium(i)
        fx["ballbatheavy%d" % (i + 1)] = sfx_bat_heavy(i)
        fx["fruit_%d" % (i + 1)] = sfx_fruit(i)
        fx["cassecaissemetal%d" % (i + 1)] = sfx_metal(i)
        fx["caissewood%d" % (i + 1)] = sfx_wood(i)
    fx["ballbatlow1"] = sfx_bat_low(0)
    fx["ballbatlow_2"] = sfx_bat_low(1)
    fx["ballbatlow_3"] = sfx_bat_low(2)
    fx["cassecaisse1"] = sfx_crate_break(0)
    fx["cassecaisse2"] = sfx_crate_break(1)
    fx["ballinaimant"] = sfx_magnet()
    fx["shoot"] = sfx_shoot()
    fx["larger"] = sfx_larger()
    fx["lower"] = sfx_lower()
    fx["extralife"] = sfx_extralife()
    fx["spaceinv"] = sfx_spaceinv()
    fx["wall"] = sfx_wall(0)
    fx["wall2"] = sfx_wall(1)
    out = {}
    for name, x in fx.items():
        # the hum has no DC by construction, and shifting it would move its seam off zero
        out[name] = normalise_sfx(x, remove_dc=(name != "ballinaimant"))
    return out


# ---------------------------------------------------------------------------------------------
# Instruments of the band. Each renders one note from its onset until it has died away.

def inst_marimba(f, dur_s):
    tau = min(0.8, max(0.16, 0.5 * math.sqrt(262.0 / f)))
    n = secs(4.0 * tau)
    x = (osc(f, n) * decay(n, tau)
         + 0.22 * osc(4.0 * f, n) * decay(n, tau / 4.0)
         + 0.05 * osc(9.9 * f, n) * decay(n, tau / 10.0))
    mallet = biquad(noise(secs(0.004), int(f)), "bp", min(6000.0, 6.0 * f), 1.0) * decay(secs(0.004), 0.001)
    place(x, mallet, 0, 0.15)
    ramp_in(x, 0.0015)
    return fade_out(x, 0.02)


def inst_steel(f, dur_s):
    """Steel pan: strong octave and twelfth, a slightly detuned fundamental for shimmer,
    dampened when the note is over."""
    ring = dur_s + 0.25
    n = secs(ring + 0.25)
    t = tvec(n)
    x = (osc(f, n) + 0.35 * osc(f * 1.004, n, 0.25)
         + 0.55 * osc(2.0 * f, n) * (1.0 - np.exp(-t / 0.01)) * decay(n, 0.5)
         + 0.22 * osc(3.0 * f, n) * decay(n, 0.18)
         + 0.08 * osc(4.02 * f, n) * decay(n, 0.08))
    x *= decay(n, 0.9)
    rel = secs(ring)
    x[rel:] *= decay(n - rel, 0.06)
    ramp_in(x, 0.004)
    return fade_out(x, 0.02)


def inst_bass(f, dur_s):
    hold = max(0.06, dur_s * 0.92)
    n = secs(hold + 0.2)
    x = osc(f, n) + 0.35 * osc(2.0 * f, n) * decay(n, 0.15) + 0.1 * osc(3.0 * f, n) * decay(n, 0.06)
    x *= decay(n, 0.6)
    rel = secs(hold)
    x[rel:] *= decay(n - rel, 0.03)
    ramp_in(x, 0.005)
    return fade_out(x, 0.02)


def inst_pluck(f, dur_s):
    """A short strummed string for the off-beat chords."""
    hold = max(0.05, dur_s)
    n = secs(hold + 0.15)
    x = np.zeros(n)
    for k in range(1, 7):
        x += (1.0 / k ** 1.2) * osc(k * f, n) * decay(n, 0.35 / k ** 0.8)
    rel = secs(hold)
    x[rel:] *= decay(n - rel, 0.025)
    ramp_in(x, 0.002)
    return fade_out(x, 0.015)


def inst_flute(f, dur_s):
    """A soft breathy pan-pipe, for the slow tunes."""
    n = secs(dur_s + 0.15)
    t = tvec(n)
    vib = 1.0 + 0.006 * np.sin(2.0 * math.pi * 5.0 * t) * np.minimum(1.0, t / 0.3)
    x = osc(f * vib, n) + 0.18 * osc(2 * f * vib, n) + 0.06 * osc(3 * f * vib, n)
    x += 0.04 * biquad(noise(n, int(f * 7)), "bp", 2.0 * f, 2.0)
    env = np.minimum(1.0, t / 0.04)
    rel = secs(dur_s)
    env[rel:] *= decay(n - rel, 0.05)
    return fade_out(x * env, 0.02)


INSTRUMENTS = {"marimba": inst_marimba, "steel": inst_steel, "bass": inst_bass,
               "pluck": inst_pluck, "flute": inst_flute}


def drum_kit():
    kit = {}
    n = secs(0.09)
    kit["shaker"] = fade_out(biquad(noise(n, 900), "bp", 7000.0, 0.9)
                             * np.minimum(1.0, tvec(n) / 0.012) * decay(n, 0.025), 0.01)
    for name, f, seed in (("conga_lo", 180.0, 901), ("conga_hi", 285.0, 902)):
        n = secs(0.3)
        body = osc(f * (1.0 + 0.12 * np.exp(-tvec(n) / 0.02)), n) * decay(n, 0.11)
        slap = biquad(noise(secs(0.02), seed), "bp", 1800.0, 1.0) * decay(secs(0.02), 0.004)
        place(body, slap, 0, 0.8)
        kit[name] = fade_out(ramp_in(body, 0.001), 0.02)
    n = secs(0.3)
    kit["kick"] = fade_out(ramp_in(osc(50.0 + 70.0 * np.exp(-tvec(n) / 0.03), n) * decay(n, 0.12), 0.002), 0.03)
    n = secs(0.08)
    kit["clave"] = fade_out(ramp_in(modes(n, [(2500.0, 1.0, 0.025), (3650.0, 0.3, 0.012)]), 0.0005), 0.01)
    n = secs(0.8)
    kit["triangle"] = fade_out(ramp_in(modes(n, [(4200.0, 1.0, 0.35), (6100.0, 0.5, 0.2), (8800.0, 0.3, 0.12)]), 0.001), 0.05)
    return kit


# ---------------------------------------------------------------------------------------------
# Composition: a tune is built from a key, two chord progressions and a seed; melodies come
# from two-bar motifs repeated and varied over the chords, so every tune has its own theme.

MODES = {"major": [0, 2, 4, 5, 7, 9, 11], "dorian": [0, 2, 3, 5, 7, 9, 10],
         "minor": [0, 2, 3, 5, 7, 8, 10], "mixolydian": [0, 2, 4, 5, 7, 9, 10]}

RHYTHM_CELLS = [((0,), 3), ((0, 2), 4), ((0, 3), 2), ((2,), 1.5), ((0, 2, 3), 1.5),
                ((1, 3), 1), ((0, 1, 2), 1), ((), 0.8)]


class Tune:
    def __init__(self, spec):
        self.spec = spec
        self.rng = Rng(spec["seed"])
        self.scale = MODES[spec["mode"]]
        self.key = spec["key"]
        self.step = int(round(SR * 60.0 / spec["bpm"] / 4.0))   # a sixteenth, in samples
        self.bar = 16 * self.step
        self.sections = spec["form"]
        self.bars = 8 * len(self.sections)
        self.length = self.bars * self.bar
        self.buf = np.zeros(self.length)
        self.cache = {}
        self.kit = drum_kit()
        self.drum_gain = 1.3

    # -- pitch helpers
    def deg_to_midi(self, deg, octave_base):
        o, d = divmod(deg, 7)
        return octave_base + 12 * o + self.scale[d]

    def chord_degrees(self, root):
        return [root, root + 2, root + 4]

    # -- mixing
    def add(self, pos, sig, gain):
        """Adds a note; what rings past the end of the piece wraps to its start, so the loop
        carries every tail over the seam."""
        pos %= self.length
        n = len(sig)
        first = min(n, self.length - pos)
        self.buf[pos:pos + first] += gain * sig[:first]
        rest = sig[first:]
        while len(rest):
            k = min(len(rest), self.length)
            self.buf[:k] += gain * rest[:k]
            rest = rest[k:]

    def note(self, inst, midi, pos, steps, gain):
        key = (inst, midi, steps)
        if key not in self.cache:
            self.cache[key] = INSTRUMENTS[inst](midi_hz(midi), steps * self.step / SR)
        self.add(pos, self.cache[key], gain)

    def hit(self, drum, pos, gain):
        self.add(pos, self.kit[drum], gain * self.drum_gain)

    def at(self, bar, step):
        swing = self.spec.get("swing", 0.0)
        off = int(round(swing * self.step)) if step % 2 == 1 else 0
        return bar * self.bar + step * self.step + off

    # -- melody
    def motif_rhythm(self):
        onsets = []
        for beat in range(8):
            cell = self.rng.weighted(RHYTHM_CELLS)
            if beat in (0, 4) and 0 not in cell:
                cell = (0,) + tuple(c for c in cell if c != 0)
            if beat == 7:
                cell = self.rng.choice([(), (0,), (2,)])
            onsets += [beat * 4 + c for c in cell]
        return onsets

    def fit(self, deg, chord_root, strong):
        """Moves a degree to the nearest chord tone on strong steps."""
        if not strong:
            return deg
        tones = self.chord_degrees(chord_root)
        best = None
        for octave in (-7, 0, 7, 14):
            for t in tones:
                c = t + octave
                if best is None or abs(c - deg) < abs(best - deg):
                    best = c
        return best

    def motif_contour(self, count):
        """Scale-degree steps between successive notes, mostly small, with a few leaps."""
        moves = []
        for _ in range(count):
            moves.append(self.rng.weighted([(1, 3), (-1, 3), (2, 2), (-2, 2), (0, 1),
                                            (3, 0.8), (-3, 0.8), (4, 0.3), (-4, 0.4)]))
        return moves

    def realise(self, rhythm, moves, chords, start_deg, lo=0, hi=11):
        """Turns a rhythm and a contour into (step, degree, length) over two bars."""
        notes = []
        deg = start_deg
        for k, st in enumerate(rhythm):
            if k:
                deg += moves[k % len(moves)]
            if deg < lo:
                deg += 2 * abs(moves[k % len(moves)]) or 1
            if deg > hi:
                deg -= 2 * abs(moves[k % len(moves)]) or 1
            deg = min(hi, max(lo, deg))
            chord = chords[st // 16]
            deg = self.fit(deg, chord, st % 4 == 0)
            nxt = rhythm[k + 1] if k + 1 < len(rhythm) else 32
            notes.append((st, deg, min(8, nxt - st)))
        return notes

    def cadence(self, chords, end_on_root):
        """Closing two bars: a short run down to a long note on a chord tone."""
        run = self.rng.choice([[0, 2, 4, 6], [0, 3, 6], [0, 2, 6, 8, 10], [0, 4, 6]])
        target = chords[1] if end_on_root else chords[1] + 2
        start = target + len(run) - 1 + self.rng.choice([0, 1, 2])
        notes = []
        for k, st in enumerate(run):
            d = start - k if k < len(run) - 1 else self.fit(start - k, chords[0], True)
            notes.append((st, d, (run[k + 1] - st) if k + 1 < len(run) else 4))
        notes.append((16, target + 7 if target < 2 else target, 12))
        return notes

    def section_melody(self, prog, last_section):
        rhythm = self.motif_rhythm()
        moves = self.motif_contour(len(rhythm))
        start = self.rng.choice([2, 4, 7])
        mel = []
        for pair in range(4):
            chords = prog[2 * pair:2 * pair + 2]
            if pair == 3:
                part = self.cadence(chords, not last_section)
            elif pair == 1:
                # the answer keeps the rhythm; the contour turns the other way at its end
                alt = moves[:len(moves) // 2] + [-m for m in moves[len(moves) // 2:]]
                part = self.realise(rhythm, alt, chords, start + (chords[0] - prog[0]))
            else:
                part = self.realise(rhythm, moves, chords, start + (chords[0] - prog[0]))
            mel += [(pair * 32 + st, d, ln) for st, d, ln in part]
        return mel

    # -- parts
    def play_melody(self, sec, mel, inst, gain, octave, harmony=None):
        for st, deg, ln in mel:
            bar, step = divmod(st, 16)
            pos = self.at(sec * 8 + bar, step)
            vel = gain * (1.0 if step % 4 == 0 else 0.82) * self.rng.uniform(0.9, 1.0)
            self.note(inst, self.deg_to_midi(deg, octave), pos, ln, vel)
            if harmony:
                h_inst, h_gain = harmony
                self.note(h_inst, self.deg_to_midi(deg - 2, octave), pos, ln, vel * h_gain)

    def play_bass(self, sec, prog):
        style = self.spec["bass"]
        base = self.key - 24 if self.key >= 57 else self.key - 12
        for b, root in enumerate(prog):
            bar = sec * 8 + b
            r = self.deg_to_midi(root, base)
            fifth = self.deg_to_midi(root + 4, base)
            if fifth - r > 7:
                fifth -= 12
            nxt = self.deg_to_midi(prog[(b + 1) % len(prog)], base)
            if style == "calypso":
                pat = [(0, r, 3), (3, r, 3), (6, fifth, 2), (8, r, 3), (11, r, 3), (14, fifth, 2)]
            elif style == "reggae":
                pat = [(0, r, 6), (6, r, 2), (8, fifth, 4), (14, r + 12, 2)]
            elif style == "walking":
                third = self.deg_to_midi(root + 2, base)
                approach = nxt - 1 if nxt > r else nxt + 1
                pat = [(0, r, 4), (4, third, 4), (8, fifth, 4), (12, approach, 4)]
            elif style == "drive":
                pat = [(k, r if k % 8 else r, 2) for k in range(0, 16, 2)]
                pat[3] = (6, fifth, 2)
                pat[7] = (14, fifth, 2)
            else:  # halftime
                pat = [(0, r, 7), (8, fifth, 5), (13, r, 3)]
            for st, m, ln in pat:
                self.note("bass", m, self.at(bar, st), ln, self.spec.get("bass_gain", 0.4))

    def play_chords(self, sec, prog):
        style = self.spec["chords"]
        # voiced in the octave above the key note, clear of the bass
        base = self.key
        for b, root in enumerate(prog):
            bar = sec * 8 + b
            tones = [self.deg_to_midi(d, base) for d in self.chord_degrees(root)]
            while tones[-1] > base + 16:
                tones = tones[-1:] + tones[:-1]
                tones[0] -= 12
            if style == "skank":
                hits = [(4, 2), (12, 2)] if self.spec["bass"] == "reggae" else [(2, 2), (6, 2), (10, 2), (14, 2)]
                inst, g = "pluck", 0.17
            elif style == "strum":
                hits = [(0, 3), (3, 3), (6, 2), (10, 2), (12, 4)]
                inst, g = "pluck", 0.14
            else:  # rolled marimba chords
                hits = [(0, 8), (8, 8)]
                inst, g = "marimba", 0.18
            for st, ln in hits:
                for k, m in enumerate(tones):
                    # a strum reaches the strings one after another
                    self.note(inst, m, self.at(bar, st) + k * secs(0.008), ln, g)

    def play_drums(self, sec):
        style = self.spec["drums"]
        for b in range(8):
            bar = sec * 8 + b
            for st in range(16):
                accent = 1.0 if st % 4 == 2 else (0.7 if st % 2 == 0 else 0.45)
                self.hit("shaker", self.at(bar, st), 0.12 * accent)
            if style in ("calypso", "drive"):
                for st in (0, 8) if style == "calypso" else (0, 4, 8, 12):
                    self.hit("kick", self.at(bar, st), 0.45)
                for st, d in ((3, "conga_hi"), (6, "conga_lo"), (7, "conga_lo"), (11, "conga_hi"), (14, "conga_lo")):
                    self.hit(d, self.at(bar, st), 0.28)
                clave = (0, 6, 12) if b % 2 == 0 else (4, 8)
                for st in clave:
                    self.hit("clave", self.at(bar, st), 0.14)
            elif style == "reggae":
                self.hit("kick", self.at(bar, 8), 0.5)
                for st in (4, 12):
                    self.hit("conga_hi", self.at(bar, st), 0.22)
                for st in (14, 15):
                    self.hit("conga_lo", self.at(bar, st), 0.2)
            else:  # soft
                self.hit("kick", self.at(bar, 0), 0.35)
                self.hit("conga_lo", self.at(bar, 10), 0.22)
                self.hit("clave", self.at(bar, 8), 0.1)
            if b == 0:
                self.hit("triangle", self.at(bar, 0), 0.1)

    def render(self):
        sp = self.spec
        mel_a = self.section_melody(sp["prog_a"], False)
        mel_b = self.section_melody(sp["prog_b"], True)
        lead, lead2 = sp["lead"], sp["lead2"]
        octave = self.key + 12
        for sec, name in enumerate(self.sections):
            prog = sp["prog_a"] if name[0] == "A" else sp["prog_b"]
            mel = mel_a if name[0] == "A" else mel_b
            if name == "A":
                self.play_melody(sec, mel, lead, 0.55, octave)
            elif name == "B":
                self.play_melody(sec, mel, lead, 0.5, octave)
            else:
                # second time round: the other instrument takes the tune, the first one
                # follows a third below
                self.play_melody(sec, mel, lead2, 0.5, octave, harmony=(lead, 0.45))
            self.play_bass(sec, prog)
            self.play_chords(sec, prog)
            self.play_drums(sec)
        x = self.buf - np.mean(self.buf)
        return x * (PEAK / np.max(np.abs(x)))


# Degrees: 0 = I, 3 = IV, 4 = V, 5 = vi, 1 = ii (of the tune's mode). Each progression B ends
# on the dominant (or the seventh degree in minor) so the last bar leads back to the first.
TUNES = [
    ("monkey2", dict(seed=2, bpm=112, key=60, mode="major", form=["A", "B", "A2", "B2"],
                     prog_a=[0, 3, 4, 0, 0, 3, 4, 4], prog_b=[3, 0, 4, 5, 3, 0, 1, 4],
                     lead="marimba", lead2="steel", bass="calypso", chords="skank", drums="calypso")),
    ("monkey5", dict(seed=5, bpm=100, key=65, mode="major", form=["A", "B", "A2", "B2"],
                     prog_a=[0, 5, 3, 4, 0, 5, 3, 4], prog_b=[3, 4, 0, 5, 3, 4, 0, 4],
                     lead="steel", lead2="marimba", bass="reggae", chords="skank", drums="reggae",
                     swing=0.25)),
    ("gov", dict(seed=77, bpm=84, key=57, mode="dorian", form=["A", "B", "A2", "B2"],
                 prog_a=[0, 3, 0, 3, 5, 6, 0, 0], prog_b=[3, 3, 0, 0, 5, 3, 6, 6],
                 lead="flute", lead2="marimba", bass="halftime", chords="roll", drums="soft",
                 bass_gain=0.36)),
    ("tamzog", dict(seed=31, bpm=122, key=62, mode="major", form=["A", "B", "A2", "B2"],
                    prog_a=[0, 4, 5, 3, 0, 4, 3, 4], prog_b=[3, 4, 0, 5, 3, 4, 1, 4],
                    lead="steel", lead2="marimba", bass="calypso", chords="strum", drums="calypso")),
    ("jungle1", dict(seed=101, bpm=118, key=55, mode="major", form=["A", "B", "A2", "B2"],
                     prog_a=[0, 0, 3, 4, 0, 0, 3, 4], prog_b=[5, 3, 0, 4, 5, 3, 1, 4],
                     lead="marimba", lead2="steel", bass="calypso", chords="skank", drums="calypso")),
    ("lagoon", dict(seed=202, bpm=96, key=63, mode="major", form=["A", "B", "A2", "B2"],
                    prog_a=[0, 2, 3, 4, 0, 2, 3, 0], prog_b=[3, 4, 2, 5, 1, 4, 3, 4],
                    lead="steel", lead2="flute", bass="reggae", chords="skank", drums="reggae",
                    swing=0.2)),
    ("volcano", dict(seed=303, bpm=124, key=62, mode="dorian", form=["A", "B", "A2", "B2"],
                     prog_a=[0, 6, 5, 6, 0, 6, 3, 4], prog_b=[3, 4, 0, 0, 3, 4, 5, 6],
                     lead="marimba", lead2="steel", bass="drive", chords="strum", drums="drive")),
    ("temple", dict(seed=404, bpm=106, key=57, mode="minor", form=["A", "B", "A2", "B2"],
                    prog_a=[0, 5, 6, 0, 0, 5, 3, 4], prog_b=[5, 6, 0, 3, 5, 6, 3, 4],
                    lead="marimba", lead2="flute", bass="walking", chords="roll", drums="soft")),
]

LEVEL_TUNES = ["jungle1", "lagoon", "volcano", "temple"]


# ---------------------------------------------------------------------------------------------
# Output

def to_pcm16(x):
    return np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2").tobytes()


def write_wav(path, x):
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(to_pcm16(x))
    os.replace(tmp, path)


def write_ogg(path, x, serial, workdir):
    src = os.path.join(workdir, os.path.basename(path) + ".wav")
    write_wav(src, x)
    tmp = path + ".tmp"
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", str(serial), "-o", tmp, src],
                   check=True)
    os.replace(tmp, path)
    os.remove(src)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Synthesise Tamzo's sounds and music.")
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..")),
                    help="root folder; files go to ROOT/data/audio (default: the repository)")
    ap.add_argument("--only", default=None, help="comma-separated names to build (for work on one sound)")
    args = ap.parse_args(argv)
    dest = os.path.join(args.out, "data", "audio")
    os.makedirs(dest, exist_ok=True)
    only = set(args.only.split(",")) if args.only else None

    for name, x in sound_effects().items():
        if only is None or name in only:
            write_wav(os.path.join(dest, name + ".wav"), x)
    with tempfile.TemporaryDirectory() as work:
        for k, (name, spec) in enumerate(TUNES):
            if only is None or name in only:
                write_ogg(os.path.join(dest, name + ".ogg"), Tune(spec).render(),
                          OGG_SERIAL_BASE + k, work)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
