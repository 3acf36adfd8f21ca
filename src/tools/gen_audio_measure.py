#!/usr/bin/python3
"""How the game's sounds are measured: loudness, spectral flatness, timbre and likeness.

Used by gen_audio.py (to set each effect's level and to write docs/audio.md) and by
tests/gen/check_audio.py (to hold the files to the documented targets).

- loudness: the loudest 50 ms of the A-weighted signal, RMS in dB relative to full scale;
- flatness: the spectral flatness (geometric over arithmetic mean of the power, in dB) of the
  mean spectrum of the frames within 30 dB of the loudest, 60 Hz to 16 kHz; a pure tone is far
  below -40 dB, noise near 0;
- profile: the third-octave band levels (100 Hz to 12.5 kHz, relative to the strongest, floored
  at -50 dB) and the envelope (10 ms RMS at 0, 10, 20, 40, 80, 160, 320 ms, relative to the
  loudest, floored at -50 dB); likeness of two sounds is the RMS difference of their profiles in
  dB (0: the same sound);
- timbre: (flatness, 10 log10 of the -20 dB decay time in ms, 10 log10 of the spectral centroid
  over the strongest band's frequency), which a pitch change alone leaves nearly unchanged.
"""

import math

import numpy as np

SR = 44100


def a_weight(x):
    """x filtered by the A curve (zero phase, in the frequency domain)."""
    n = len(x)
    m = 1 << max(10, int(math.ceil(math.log2(n + 1))))
    f = np.fft.rfftfreq(m, 1.0 / SR)
    f2 = f * f
    ra = (12194.0 ** 2 * f2 * f2) / ((f2 + 20.6 ** 2) * np.sqrt((f2 + 107.7 ** 2) * (f2 + 737.9 ** 2))
                                     * (f2 + 12194.0 ** 2))
    gain = ra * 10.0 ** (2.0 / 20.0)
    return np.fft.irfft(np.fft.rfft(x, m) * gain, m)[:n]


def windows_db(x, seconds=0.05, hop=None):
    """RMS in dB of every window of the given length (sliding by one sample, or by hop)."""
    w = max(1, int(seconds * SR))
    if len(x) <= w:
        return np.array([10.0 * math.log10(max(float(np.mean(x * x)), 1e-24))])
    c = np.concatenate([[0.0], np.cumsum(x * x)])
    e = (c[w:] - c[:-w]) / w
    if hop:
        e = e[::hop]
    return 10.0 * np.log10(np.maximum(e, 1e-24))


def loudness(x):
    return float(np.max(windows_db(a_weight(x))))


def music_levels(x):
    """The A-weighted 50 ms levels of a tune, every 50 ms."""
    return windows_db(a_weight(x), 0.05, hop=int(0.05 * SR))


def _frames(x, size=2048, hop=512):
    if len(x) < size:
        x = np.pad(x, (0, size - len(x)))
    n = 1 + (len(x) - size) // hop
    idx = np.arange(size)[None, :] + hop * np.arange(n)[:, None]
    win = np.hanning(size)
    spec = np.abs(np.fft.rfft(x[idx] * win, axis=1)) ** 2
    return spec, np.fft.rfftfreq(size, 1.0 / SR)


def mean_spectrum(x):
    spec, f = _frames(x)
    e = spec.sum(1)
    keep = e >= e.max() * 1e-3
    return spec[keep].mean(0), f


def flatness(x):
    p, f = mean_spectrum(x)
    band = (f >= 60.0) & (f <= 16000.0)
    p = np.maximum(p[band], 1e-30)
    return float(10.0 * math.log10(math.exp(np.mean(np.log(p))) / np.mean(p)))


BANDS = [100.0 * 2.0 ** (k / 3.0) for k in range(22)]   # 100 Hz .. 12.7 kHz
ENVELOPE_MS = (0, 10, 20, 40, 80, 160, 320)


def band_levels(x):
    p, f = mean_spectrum(x)
    out = []
    for fc in BANDS:
        sel = (f >= fc / 2 ** (1 / 6.0)) & (f < fc * 2 ** (1 / 6.0))
        out.append(10.0 * math.log10(max(float(p[sel].sum()), 1e-30)))
    out = np.array(out)
    return np.maximum(out - out.max(), -50.0)


def envelope(x):
    w = int(0.01 * SR)
    lv = windows_db(x, 0.01, hop=w)
    top = int(np.argmax(lv))
    out = []
    for ms in ENVELOPE_MS:
        k = top + ms // 10
        out.append(lv[k] - lv[top] if k < len(lv) else -50.0)
    return np.maximum(np.array(out), -50.0)


def profile(x):
    return np.concatenate([band_levels(x), envelope(x)])


def likeness(a, b):
    """RMS difference in dB of two profiles."""
    return float(np.sqrt(np.mean((profile(a) - profile(b)) ** 2)))


def timbre(x):
    p, f = mean_spectrum(x)
    band = (f >= 60.0) & (f <= 16000.0)
    centroid = float((p[band] * f[band]).sum() / max(p[band].sum(), 1e-30))
    bl = band_levels(x)
    peak = BANDS[int(np.argmax(bl))]
    lv = windows_db(x, 0.005, hop=int(0.005 * SR))
    top = int(np.argmax(lv))
    below = np.nonzero(lv[top:] < lv[top] - 20.0)[0]
    t20 = 5.0 * (below[0] if len(below) else len(lv) - top)
    return np.array([flatness(x), 10.0 * math.log10(max(t20, 1.0)), 10.0 * math.log10(centroid / peak)])
