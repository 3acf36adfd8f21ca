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

import gen_audio_measure as measure

SR = 44100
PEAK = 10.0 ** (-3.0 / 20.0)          # -3 dBFS
SFX_LOUDNESS_CAP = 10.0 ** (-13.0 / 20.0)  # loudest 50 ms RMS of an effect
OGG_QUALITY = "3"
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
# Sound effects. Each is an excitation (a burst of shaped noise: the contact) driving the
# resonant body of its material (band-pass resonators at the body's modes), with pitch and
# filter envelopes; variants of one event change the body or the excitation, not only the pitch.

def burst(n_s, seed, tau, lp=None, hp=None):
    """The contact: decaying noise, optionally filtered."""
    n = secs(n_s)
    x = noise(n, seed) * decay(n, tau)
    if lp:
        x = biquad(x, "lp", lp, 0.7)
    if hp:
        x = biquad(x, "hp", hp, 0.7)
    return x


def body(exc, n_s, parts):
    """Rings exc through resonators parts = [(freq, q, gain), ...] over n_s seconds."""
    n = secs(n_s)
    x = np.zeros(n)
    x[:len(exc)] = exc[:n]
    out = np.zeros(n)
    for f, q, g in parts:
        out += g * biquad(x, "bp", f, q)
    peak = float(np.max(np.abs(out)))
    return out / peak if peak > 0.0 else out      # unit peak, so the mixes below read as ratios


def swept(n_s, f_from, f_to, tau_f, tau_a):
    """A sine whose pitch falls from f_from to f_to (time constant tau_f), decaying."""
    n = secs(n_s)
    f = f_to + (f_from - f_to) * np.exp(-tvec(n) / tau_f)
    return osc(f, n) * decay(n, tau_a)


def finish(x, fade=0.01, grit=0.0, seed=0, lp=None, tau=0.006):
    """Ends an effect: grit adds the scrape of the contact (decaying noise, unit peak times
    grit), so the body never rings as a bare tone."""
    if grit:
        g = burst(min(len(x) / SR, 8 * tau), 5000 + seed, tau, lp=lp)
        place(x, g / max(float(np.max(np.abs(g))), 1e-9), 0, grit)
    ramp_in(x, 0.0005)
    return fade_out(x, fade)


WOOD = [1.0, 2.1, 3.6, 5.9]            # a plank: bending modes
BAMBOO = [1.0, 2.72, 5.1, 8.3]         # a hollow cane
METAL = [1.0, 2.32, 4.25, 6.63, 9.38]  # a plate


def sfx_bat_light(i):
    """The ball on the plank, three ways: a bright plank, a hollow bamboo, a slap."""
    if i == 0:
        exc = burst(0.004, 11, 0.0012, lp=6000.0)
        x = body(exc, 0.16, [(860.0 * r, 14.0, g) for r, g in zip(WOOD, (1.0, 0.6, 0.35, 0.2))])
        x += np.pad(0.7 * exc, (0, secs(0.16) - len(exc)))
    elif i == 1:
        exc = burst(0.003, 12, 0.0008, hp=800.0)
        x = body(exc, 0.2, [(690.0 * r, 40.0, g) for r, g in zip(BAMBOO, (1.0, 0.7, 0.3, 0.15))])
        x += 0.25 * body(exc, 0.2, [(340.0, 6.0, 1.0)])
    else:
        exc = burst(0.012, 13, 0.004)
        x = body(exc, 0.12, [(1200.0, 1.5, 1.0), (520.0, 5.0, 0.6)])
        x += np.pad(0.4 * biquad(exc, "lp", 2500.0, 0.7), (0, secs(0.12) - len(exc)))
    return finish(x, grit=(0.15, 0.35, 0.0)[i], seed=1 + i)


def sfx_bat_low(i):
    """The soft contacts: felt on wood, a dull box, a muffled cane."""
    if i == 0:
        exc = burst(0.008, 21, 0.003, lp=1500.0)
        x = body(exc, 0.16, [(520.0 * r, 9.0, g) for r, g in zip(WOOD, (1.0, 0.4, 0.12, 0.05))])
    elif i == 1:
        exc = burst(0.01, 22, 0.004, lp=1100.0)
        x = body(exc, 0.2, [(260.0, 7.0, 1.0), (455.0, 10.0, 0.6), (980.0, 4.0, 0.3)])
    else:
        exc = burst(0.006, 23, 0.002, lp=2200.0)
        x = body(exc, 0.18, [(600.0 * r, 22.0, g) for r, g in zip(BAMBOO, (1.0, 0.35, 0.1, 0.04))])
        x += 0.5 * body(exc, 0.18, [(300.0, 3.0, 1.0)])
    return finish(x, grit=0.45, seed=4 + i, lp=(1400.0, 1000.0, 1800.0)[i], tau=0.008)


def sfx_bat_medium(i):
    """A firm hit: a thump under the plank's knock, and a crack of the wood on top."""
    exc = burst(0.006, 31 + i, 0.002, lp=[5000.0, 3500.0, 7000.0][i])
    f0 = [390.0, 430.0, 355.0][i]
    ratios = [WOOD, BAMBOO, [1.0, 1.6, 2.9, 4.4]][i]
    qs = [(16.0, 12.0, 10.0, 8.0), (45.0, 35.0, 28.0, 20.0), (10.0, 8.0, 6.0, 5.0)][i]
    x = body(exc, 0.24, [(f0 * r, q, g) for r, q, g in zip(ratios, qs, (1.0, 0.6, 0.35, 0.2))])
    x += 0.8 * swept(0.24, 190.0 + 20 * i, 120.0, 0.02, [0.04, 0.06, 0.03][i])
    crack = burst(0.02, 35 + i, 0.004, hp=1500.0)
    place(x, crack, 0, [0.5, 0.2, 0.9][i])
    return finish(x, grit=(0.4, 0.6, 0.2)[i], seed=7 + i, lp=6000.0)


def sfx_bat_heavy(i):
    """The evil ball on the bat: a deep boom with a falling pitch, and a dark electric crackle
    that no crate makes."""
    n_s = 0.42
    n = secs(n_s)
    x = 1.2 * swept(n_s, [140.0, 120.0, 160.0][i], 45.0, 0.08, 0.12)
    crackle = np.zeros(n)
    rng = Rng(41 + i)
    t = 0.0
    k = 0
    while t < 0.3:
        ln = secs(rng.uniform(0.002, 0.008))
        place(crackle, noise(ln, 4100 + 97 * i + k) * decay(ln, ln / SR / 2), secs(t),
              math.exp(-t / 0.12) * rng.uniform(0.4, 1.0))
        t += rng.uniform(0.006, [0.02, 0.03, 0.014][i])
        k += 1
    crackle = biquad(crackle, "bp", [2400.0, 1800.0, 3200.0][i], 0.9)
    x += 1.4 * crackle
    x += 0.6 * body(burst(0.01, 45 + i, 0.003), n_s, [(f, 30.0, 0.5) for f in
                                                      ([233.0, 311.0, 415.0], [207.0, 277.0, 370.0],
                                                       [262.0, 349.0, 466.0])[i]])
    return finish(x, 0.03)


def sfx_fruit(i):
    """A fruit caught: a juicy pop, then a bright two- or three-note chime."""
    notes = [[84, 91], [86, 93], [88, 95, 100]][i]
    step = secs(0.055)
    n = step * (len(notes) - 1) + secs(0.2)
    out = np.zeros(n)
    pop = body(burst(0.01, 61 + i, 0.003), 0.05, [(900.0 + 200 * i, 3.0, 1.0)])
    place(out, pop, 0, 1.2)
    for k, m in enumerate(notes):
        f = midi_hz(m)
        ln = secs(0.16)
        note = (osc(f, ln) + 0.3 * osc(2 * f, ln) + 0.1 * osc(3.01 * f, ln)) * decay(ln, 0.06)
        note += 0.25 * body(burst(0.003, 71 + 7 * i + k, 0.001), 0.16, [(f, 60.0, 1.0)])
        place(out, fade_out(ramp_in(note, 0.002), 0.008), k * step + secs(0.012), 0.8)
    return finish(out, grit=0.5, seed=26 + i, lp=4000.0, tau=0.004)


def sfx_crate_break(i):
    """A crate bursting: a thud, splintering cracks that thin out, and rubble."""
    rng = Rng(100 + i)
    n_s = 0.6
    n = secs(n_s)
    out = body(burst(0.01, 110 + i, 0.004, lp=900.0), n_s,
               [(110.0 + 15 * i, 6.0, 1.2), (260.0 + 20 * i, 8.0, 0.6)])
    t = 0.0
    k = 0
    while t < 0.34:
        ln = secs(rng.uniform(0.01, 0.035))
        crack = burst(ln / SR, 200 + 37 * i + k, ln / SR / 3)
        ring = body(crack, 2.5 * ln / SR, [(rng.uniform(500.0, 2600.0), rng.uniform(4.0, 12.0), 1.0)])
        place(out, ring + np.pad(0.6 * crack, (0, len(ring) - len(crack))), secs(t),
              1.4 * math.exp(-t / 0.15))
        t += rng.uniform(0.008, 0.04)
        k += 1
    rubble = biquad(noise(n, 300 + i), "lp", [1600.0, 2600.0][i], 0.7) * decay(n, 0.1)
    out += 0.6 * rubble
    return finish(out, 0.04)


def sfx_metal(i):
    """A metal crate resisting: a plate's clang, a dented box's clunk, a bolted bin's ring."""
    n_s = 0.6
    if i == 0:
        exc = burst(0.003, 500, 0.0008, hp=2500.0)
        x = body(exc, n_s, [(420.0 * r, q, g) for r, q, g in
                            zip(METAL, (180.0, 150.0, 110.0, 80.0, 60.0), (0.8, 1.0, 0.6, 0.4, 0.25))])
        place(x, exc, 0, 0.8)
    elif i == 1:
        exc = burst(0.012, 501, 0.004, lp=3000.0)
        x = body(exc, n_s, [(236.0, 25.0, 1.0), (548.0, 30.0, 0.7), (1005.0, 35.0, 0.5),
                            (1563.0, 40.0, 0.3)])
        x += 0.5 * body(exc, n_s, [(120.0, 5.0, 1.0)])
    else:
        exc = burst(0.002, 502, 0.0005, hp=4000.0)
        x = body(exc, n_s, [(535.0 * r * (1.0 + 0.004 * k), 300.0, g) for k, (r, g) in
                            enumerate(zip(METAL, (0.6, 1.0, 0.8, 0.5, 0.3)))])
        x += body(exc, n_s, [(535.0 * 1.006, 300.0, 0.5)])      # a beating pair
        place(x, biquad(noise(secs(0.04), 503), "hp", 5000.0, 0.7) * decay(secs(0.04), 0.01), 0, 0.5)
    return finish(x, 0.05, grit=(0.5, 0.6, 0.2)[i], seed=20 + i, tau=(0.004, 0.01, 0.003)[i])


def sfx_wood(i):
    """A wooden crate resisting: a hollow box, a thick board, a loose rattling lid."""
    n_s = 0.28
    if i == 0:
        exc = burst(0.006, 600, 0.002, lp=4000.0)
        x = body(exc, n_s, [(190.0 * r, 12.0, g) for r, g in zip(WOOD, (1.0, 0.5, 0.25, 0.1))])
        x += 0.8 * body(exc, n_s, [(105.0, 8.0, 1.0)])        # the air inside the box
    elif i == 1:
        exc = burst(0.004, 601, 0.0015, lp=6000.0)
        x = body(exc, n_s, [(300.0 * r, 18.0, g) for r, g in zip([1.0, 1.8, 3.1, 4.9], (1.0, 0.7, 0.4, 0.2))])
        place(x, burst(0.015, 602, 0.003, hp=2000.0), 0, 0.4)
    else:
        x = np.zeros(secs(n_s))
        for k, dt in enumerate((0.0, 0.035, 0.06)):
            exc = burst(0.005, 603 + k, 0.0018, lp=5000.0)
            place(x, body(exc, 0.2, [(260.0 * r, 10.0, g) for r, g in
                                     zip(WOOD, (1.0, 0.45, 0.2, 0.1))]), secs(dt), (1.0, 0.45, 0.25)[k])
    return finish(x, 0.03, grit=(0.45, 0.1, 0.2)[i], seed=23 + i, lp=5000.0)


def sfx_shoot():
    """The gun: a blast of noise with a falling filter, a body thump and a metallic ping."""
    n_s = 0.36
    n = secs(n_s)
    blast = noise(n, 400) * decay(n, 0.04)
    out = np.zeros(n)
    seg = secs(0.03)
    for k in range(0, n, seg):     # the blast's filter closes as the gas expands
        fc = 200.0 + 5000.0 * math.exp(-k / SR / 0.05)
        part = biquad(blast[k:k + seg], "lp", fc, 0.7)
        out[k:k + len(part)] += part
    out *= 1.6
    out += 0.9 * swept(n_s, 180.0, 60.0, 0.03, 0.06)
    out += 0.35 * body(burst(0.002, 401, 0.0005, hp=3000.0), n_s, [(2650.0, 80.0, 1.0), (4100.0, 90.0, 0.6)])
    return finish(out, 0.03)


def glide(f_from, f_to, length, seed):
    """A rubbery stretch: a buzzy glide with a creak of noise that follows its pitch."""
    n = secs(length)
    t = tvec(n) / length
    f = f_from * (f_to / f_from) ** t
    f = f * (1.0 + 0.04 * np.sin(2.0 * math.pi * 18.0 * tvec(n)))
    x = osc(f, n) + 0.5 * osc(2 * f, n) + 0.3 * osc(3 * f, n) + 0.15 * osc(5 * f, n)
    creak = np.zeros(n)
    seg = secs(0.025)
    raw = noise(n, seed)
    for k in range(0, n, seg):
        part = biquad(raw[k:k + seg], "bp", float(f[k]) * 2.0, 3.0)
        creak[k:k + len(part)] = part
    env = np.minimum(1.0, t * 12.0) * (1.0 - t) ** 0.6
    return fade_out((x + 2.5 * creak) * env, 0.01)


def sfx_larger():
    return glide(220.0, 880.0, 0.5, 801)


def sfx_lower():
    """The bat shrinks: the glide falls, and air leaks out with a hiss as it goes."""
    x = glide(880.0, 220.0, 0.5, 802)
    n = len(x)
    hiss = biquad(noise(n, 803), "hp", 3000.0, 0.7) * np.minimum(1.0, tvec(n) / 0.15) * decay(n, 0.2)
    return fade_out(x + 1.2 * hiss / max(float(np.max(np.abs(hiss))), 1e-9), 0.02)


def bell_note(f, n, tau=0.35):
    x = (osc(f, n) + 0.5 * osc(2 * f, n) * decay(n, tau * 0.5)
         + 0.25 * osc(3.0 * f, n) * decay(n, tau * 0.3)
         + 0.12 * osc(4.2 * f, n) * decay(n, tau * 0.15))
    x *= decay(n, tau)
    ramp_in(x, 0.002)
    return fade_out(x, 0.02)


def sfx_extralife():
    """A little fanfare of bells over a shaker, ending on a ringing chord."""
    n = secs(1.25)
    out = np.zeros(n)
    step = secs(0.085)
    for k, m in enumerate([72, 76, 79, 84, 79, 84]):
        place(out, bell_note(midi_hz(m), secs(0.4), 0.18), k * step, 0.8)
        place(out, burst(0.05, 900 + k, 0.012, hp=5000.0), k * step, 0.6)
    final = 6 * step
    for m in (84, 88, 91):
        place(out, bell_note(midi_hz(m), n - final, 0.4), final, 0.55)
    place(out, burst(0.3, 910, 0.08, hp=6000.0), final, 0.35)
    return fade_out(out, 0.05)


def sfx_spaceinv():
    """The wall starts to come down: four buzzy alarm beeps, each lower, over a rumble."""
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
    rumble = biquad(noise(n, 950), "lp", 300.0, 0.7)
    out += 3.0 * rumble * np.minimum(1.0, tvec(n) / 0.1)
    return fade_out(out, 0.02)


def sfx_wall(i):
    """The ball on a bamboo side pole: a high hollow tick, or a duller knock."""
    exc = burst(0.003, 700 + i, 0.0008, hp=[1500.0, 400.0][i])
    f0 = [1650.0, 980.0][i]
    x = body(exc, 0.08, [(f0 * r, [30.0, 12.0][i], g) for r, g in zip(BAMBOO, (1.0, 0.5, 0.25, 0.1))])
    place(x, exc, 0, [0.5, 0.8][i])
    return finish(x, 0.01)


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


# Loudness targets: the loudest 50 ms, A-weighted, in dB below full scale (gen_audio_measure).
# The music is set so its 90th percentile lies at MUSIC_P90_DB; the bat and the bricks sit
# 4 dB above it, so they cut through, the bonus cues a little lower, the magnet hum (which
# lasts) well below. docs/audio.md gives every file's figures.
MUSIC_P90_DB = -21.0
LOUDNESS_TARGETS = {"impact": -17.0, "cue": -18.0, "hum": -24.0}
SFX_PEAK_LIMIT = 10.0 ** (-1.5 / 20.0)


def sfx_group(name):
    if name == "ballinaimant":
        return "hum"
    if name.startswith(("ballbat", "cassecaisse", "caissewood", "wall")):
        return "impact"
    return "cue"


def normalise_sfx(x, target_db, remove_dc=True):
    """Brings an effect to its loudness target; where the peak would pass -1.5 dBFS a soft
    saturation rounds it off (a few passes, as it lowers the loudness a little)."""
    if remove_dc:
        x = x - np.mean(x)
    if np.max(np.abs(x)) <= 0.0:
        return x
    for _ in range(8):
        g = 10.0 ** ((target_db - measure.loudness(x)) / 20.0)
        x = x * g
        peak = float(np.max(np.abs(x)))
        if peak > SFX_PEAK_LIMIT:
            c = SFX_PEAK_LIMIT
            x = c * np.tanh(x / c)
    if remove_dc:
        x = x - np.mean(x)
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
        out[name] = normalise_sfx(x, LOUDNESS_TARGETS[sfx_group(name)],
                                  remove_dc=(name != "ballinaimant"))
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
        self.energy = 1.0
        self.rng = Rng(spec["seed"])
        self.scale = MODES[spec["mode"]]
        self.key = spec["key"]
        self.step = int(round(SR * 60.0 / spec["bpm"] / 4.0))   # a sixteenth, in samples
        self.bar = 16 * self.step
        self.sections = spec["form"]
        self.bars = 8 * len(self.sections)
        self.length = self.bars * self.bar
        self.buf = np.zeros((self.length, 2))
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
    def add(self, pos, sig, gain, pan=0.0):
        """Adds a note at a place in the stereo field (-1 left .. 1 right, constant power);
        what rings past the end of the piece wraps to its start, so the loop carries every
        tail over the seam."""
        a = (pan + 1.0) * math.pi / 4.0
        lr = np.array([math.cos(a), math.sin(a)]) * math.sqrt(2.0) * gain
        pos %= self.length
        n = len(sig)
        first = min(n, self.length - pos)
        self.buf[pos:pos + first] += sig[:first, None] * lr
        rest = sig[first:]
        while len(rest):
            k = min(len(rest), self.length)
            self.buf[:k] += rest[:k, None] * lr
            rest = rest[k:]

    def note(self, inst, midi, pos, steps, gain, pan=0.0):
        key = (inst, midi, steps)
        if key not in self.cache:
            self.cache[key] = INSTRUMENTS[inst](midi_hz(midi), steps * self.step / SR)
        self.add(pos, self.cache[key], gain, pan)

    def hit(self, drum, pos, gain):
        self.add(pos, self.kit[drum], gain * self.drum_gain * self.energy, DRUM_PAN[drum])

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
    def play_melody(self, sec, mel, inst, gain, octave, harmony=None, pan=-0.25):
        for st, deg, ln in mel:
            bar, step = divmod(st, 16)
            pos = self.at(sec * 8 + bar, step)
            vel = gain * (1.0 if step % 4 == 0 else 0.82) * self.rng.uniform(0.9, 1.0)
            self.note(inst, self.deg_to_midi(deg, octave), pos, ln, vel, pan)
            if harmony:
                h_inst, h_gain = harmony
                self.note(h_inst, self.deg_to_midi(deg - 2, octave), pos, ln, vel * h_gain, -pan)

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
                self.note("bass", m, self.at(bar, st), ln, self.spec.get("bass_gain", 0.4) * self.energy)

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
                    # a strum reaches the strings one after another, spread across the field
                    self.note(inst, m, self.at(bar, st) + k * secs(0.008), ln, g * self.energy,
                              0.45 - 0.2 * k if inst == "pluck" else -0.5 + 0.2 * k)

    def play_drums(self, sec, style=None):
        style = style or self.spec["drums"]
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
            if b == 0 and sec > 0:     # never on the loop point, or every wrap would ring it
                self.hit("triangle", self.at(bar, 0), 0.1)

    def render(self):
        """Plays the form. A, B: the tune on its two progressions; A2, B2: the other instrument
        takes it with the first a third below; C: a bridge on its own progression and a new
        melody; A3: the tune an octave up, in harmony; I and O: intro and outro of bass,
        chords and soft drums, alike so the end flows into the start without a change of
        level."""
        sp = self.spec
        prog_c = sp.get("prog_c", sp["prog_b"][4:] + sp["prog_a"][:3] + [sp["prog_b"][-1]])
        mel_a = self.section_melody(sp["prog_a"], False)
        mel_b = self.section_melody(sp["prog_b"], True)
        mel_c = self.section_melody(prog_c, True) if "C" in self.sections else None
        lead, lead2 = sp["lead"], sp["lead2"]
        octave = self.key + 12
        for sec, name in enumerate(self.sections):
            # intro and outro vamp on the home chord, so the wrap joins like with like
            prog = {"A": sp["prog_a"], "B": sp["prog_b"], "C": prog_c, "I": [0] * 8,
                    "O": [0] * 8}[name[0]]
            mel = {"A": mel_a, "B": mel_b, "C": mel_c}.get(name[0])
            self.energy = 0.8 if name in ("I", "O") else 1.0
            if name in ("A", "B"):
                self.play_melody(sec, mel, lead, 0.55 if name == "A" else 0.5, octave)
            elif name == "C":
                self.play_melody(sec, mel, lead2, 0.5, octave, pan=0.3)
            elif name == "A3":
                self.play_melody(sec, mel, lead, 0.42, octave + 12, harmony=(lead2, 0.5))
            elif name in ("A2", "B2"):
                # second time round: the other instrument takes the tune, the first one
                # follows a third below
                self.play_melody(sec, mel, lead2, 0.5, octave, harmony=(lead, 0.45), pan=0.3)
            self.play_bass(sec, prog)
            self.play_chords(sec, prog)
            self.play_drums(sec, "soft" if name in ("I", "O") else None)
        x = self.buf - np.mean(self.buf, axis=0)
        x = x * (PEAK / np.max(np.abs(x)))
        # every tune sits at the same level: its 90th percentile at MUSIC_P90_DB
        p90 = float(np.percentile(measure.music_levels(x.mean(1)), 90))
        return x * 10.0 ** ((MUSIC_P90_DB - p90) / 20.0)


DRUM_PAN = {"shaker": 0.5, "conga_lo": -0.2, "conga_hi": -0.45, "kick": 0.0, "clave": 0.35,
            "triangle": 0.6}
WORLD_FORM = ["I", "A", "B", "A2", "C", "B2", "A3", "O"]


# Degrees: 0 = I, 3 = IV, 4 = V, 5 = vi, 1 = ii (of the tune's mode). Each progression B ends
# on the dominant (or the seventh degree in minor) so the last bar leads back to the first.
TUNES = [
    ("monkey2", dict(seed=2, bpm=112, key=60, mode="major", form=["I", "A", "B", "A2", "B2", "O"],
                     prog_a=[0, 3, 4, 0, 0, 3, 4, 4], prog_b=[3, 0, 4, 5, 3, 0, 1, 4],
                     lead="marimba", lead2="steel", bass="calypso", chords="skank", drums="calypso")),
    ("monkey5", dict(seed=5, bpm=100, key=65, mode="major", form=["I", "A", "B", "A2", "B2", "O"],
                     prog_a=[0, 5, 3, 4, 0, 5, 3, 4], prog_b=[3, 4, 0, 5, 3, 4, 0, 4],
                     lead="steel", lead2="marimba", bass="reggae", chords="skank", drums="reggae",
                     swing=0.25)),
    ("gov", dict(seed=77, bpm=84, key=57, mode="dorian", form=["I", "A", "B", "A2", "B2", "O"],
                 prog_a=[0, 3, 0, 3, 5, 6, 0, 0], prog_b=[3, 3, 0, 0, 5, 3, 6, 6],
                 lead="flute", lead2="marimba", bass="halftime", chords="roll", drums="soft",
                 bass_gain=0.36)),
    ("tamzog", dict(seed=31, bpm=122, key=62, mode="major", form=["I", "A", "B", "A2", "B2", "O"],
                    prog_a=[0, 4, 5, 3, 0, 4, 3, 4], prog_b=[3, 4, 0, 5, 3, 4, 1, 4],
                    lead="steel", lead2="marimba", bass="calypso", chords="strum", drums="calypso")),
    # one tune per world, each two to three minutes
    ("island", dict(seed=111, bpm=116, key=60, mode="major", form=WORLD_FORM,
                    prog_a=[0, 3, 0, 4, 0, 3, 4, 0], prog_b=[5, 3, 4, 0, 5, 3, 1, 4],
                    prog_c=[3, 4, 5, 5, 3, 4, 1, 4],
                    lead="marimba", lead2="flute", bass="calypso", chords="strum", drums="calypso")),
    ("lagoon", dict(seed=202, bpm=96, key=63, mode="major", form=WORLD_FORM,
                    prog_a=[0, 2, 3, 4, 0, 2, 3, 0], prog_b=[3, 4, 2, 5, 1, 4, 3, 4],
                    lead="steel", lead2="flute", bass="reggae", chords="skank", drums="reggae",
                    swing=0.2)),
    ("jungle1", dict(seed=101, bpm=118, key=55, mode="major", form=WORLD_FORM,
                     prog_a=[0, 0, 3, 4, 0, 0, 3, 4], prog_b=[5, 3, 0, 4, 5, 3, 1, 4],
                     lead="marimba", lead2="steel", bass="calypso", chords="skank", drums="calypso")),
    ("falls", dict(seed=505, bpm=104, key=65, mode="major", form=WORLD_FORM,
                   prog_a=[0, 5, 1, 4, 0, 5, 3, 4], prog_b=[3, 0, 5, 4, 3, 0, 1, 4],
                   prog_c=[5, 2, 3, 0, 5, 2, 1, 4],
                   lead="flute", lead2="steel", bass="walking", chords="roll", drums="reggae",
                   swing=0.15)),
    ("volcano", dict(seed=303, bpm=124, key=62, mode="dorian", form=WORLD_FORM,
                     prog_a=[0, 6, 5, 6, 0, 6, 3, 4], prog_b=[3, 4, 0, 0, 3, 4, 5, 6],
                     lead="marimba", lead2="steel", bass="drive", chords="strum", drums="drive")),
    ("temple", dict(seed=404, bpm=106, key=57, mode="minor", form=WORLD_FORM,
                    prog_a=[0, 5, 6, 0, 0, 5, 3, 4], prog_b=[5, 6, 0, 3, 5, 6, 3, 4],
                    lead="marimba", lead2="flute", bass="walking", chords="roll", drums="soft")),
]

LEVEL_TUNES = ["island", "lagoon", "jungle1", "falls", "volcano", "temple"]


# ---------------------------------------------------------------------------------------------
# Output

def to_pcm16(x):
    return np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2").tobytes()


def write_wav(path, x):
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1 if x.ndim == 1 else x.shape[1])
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

    fx = sound_effects()
    for name, x in fx.items():
        if only is None or name in only:
            write_wav(os.path.join(dest, name + ".wav"), x)
    tunes = {}
    with tempfile.TemporaryDirectory() as work:
        for k, (name, spec) in enumerate(TUNES):
            if only is None or name in only:
                tunes[name] = Tune(spec).render()
                write_ogg(os.path.join(dest, name + ".ogg"), tunes[name], OGG_SERIAL_BASE + k, work)
    if only is None:
        os.makedirs(os.path.join(args.out, "docs"), exist_ok=True)
        with open(os.path.join(args.out, "docs", "audio.md"), "w") as f:
            f.write(audio_doc(fx, tunes))
    return 0


def audio_doc(fx, tunes):
    """docs/audio.md: the targets, and every file's loudness, flatness and length."""
    lines = ["# Sounds and music", "",
             "Written by `src/tools/gen_audio.py`; the measures are those of `src/tools/gen_audio_measure.py`",
             "and `tests/gen/check_audio.py` holds the files to them. Loudness is the loudest 50 ms of",
             "the A-weighted signal (dB below full scale); a tune's level is the 90th percentile of its",
             "50 ms A-weighted levels.", "",
             "## Targets", "",
             "| what | target |", "|---|---|",
             "| bat, brick and wall sounds (impacts) | %g dB A +- 1.5, and 3 dB or more above the music's 90th percentile |"
             % LOUDNESS_TARGETS["impact"],
             "| fruit and bonus cues, gun, alarms | %g dB A +- 1.5 |" % LOUDNESS_TARGETS["cue"],
             "| magnet hum (a loop) | %g dB A +- 1.5 |" % LOUDNESS_TARGETS["hum"],
             "| every tune's 90th percentile | %g dB A +- 1.5 |" % MUSIC_P90_DB,
             "| peaks | under -1 dBFS (a soft saturation rounds impacts off at -1.5 dBFS) |",
             "| body | impacts' spectral flatness -40 dB or more; the median of all effects -30 dB or more |",
             "| likeness | two effects of different events differ by 8 dB RMS or more in profile (third-octave bands and envelope) |",
             "| variants | the variants of one bat hit, metal and wood set lie 1.0 or more apart in timbre (flatness, decay, brightness) |",
             "| tunes | stereo; the world tunes last 2 to 3 minutes; the last and first 2 s differ by less than 3 dB A |",
             "", "## Effects", "",
             "| file | group | loudness dB A | peak dBFS | flatness dB | length s |", "|---|---|---|---|---|---|"]
    for name in sorted(fx):
        x = fx[name]
        lines.append("| %s.wav | %s | %.1f | %.1f | %.1f | %.2f |" % (
            name, sfx_group(name), measure.loudness(x), 20 * math.log10(float(np.max(np.abs(x)))),
            measure.flatness(x), len(x) / SR))
    lines += ["", "## Music", "", "| file | for | 90th percentile dB A | peak dBFS | flatness dB | length s |",
              "|---|---|---|---|---|---|"]
    use = {"monkey2": "menu", "monkey5": "high scores", "gov": "game over", "tamzog": "end screen"}
    for k, w in enumerate(LEVEL_TUNES):
        use[w] = "world %d (levels %d-%d)" % (k + 1, 4 * k + 1, 4 * k + 4)
    for name in [n for n, _ in TUNES if n in tunes]:
        x = tunes[name]
        mono = x.mean(1)
        lines.append("| %s.ogg | %s | %.1f | %.1f | %.1f | %.0f |" % (
            name, use.get(name, ""), float(np.percentile(measure.music_levels(mono), 90)),
            20 * math.log10(float(np.max(np.abs(x)))), measure.flatness(mono[:SR * 20]), len(mono) / SR))
    lines.append("")
    return "\n".join(lines)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
