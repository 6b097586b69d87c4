#!/usr/bin/python3
"""Synthesises the program's four sound cues as 16-bit mono PCM WAV files.

  tlc_err.wav  error: a low, slightly buzzy falling two-tone
  tlc_inp.wav  input wanted: a soft rising blip
  tlc_que.wav  question: two notes rising a fourth
  tlc_don.wav  result done: a short bright chime with bell-like partials

Every cue is shorter than half a second, fades in and out (no clicks at either end) and peaks well
below full scale. The output depends only on this script: the same bytes on every build.

usage: make_sounds.py OUTPUT_FOLDER
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(n, count, attack, release):
    """Raised-cosine fade-in over attack samples and fade-out over release samples."""
    gain = 1.0
    if n < attack:
        gain *= 0.5 - 0.5 * math.cos(math.pi * n / attack)
    tail = count - 1 - n
    if tail < release:
        gain *= 0.5 - 0.5 * math.cos(math.pi * max(tail, 0) / release)
    return gain


def tone(seconds, partials, attack=0.006, release=0.03, decay=0.0, sweep=None):
    """One note. partials: (frequency ratio, amplitude, own decay per second) on top of the base
    frequency; sweep: (start Hz, end Hz) glides the base frequency exponentially."""
    count = int(seconds * RATE)
    start, end = sweep
    out = []
    phase = [0.0] * len(partials)
    for n in range(count):
        t = n / RATE
        base = start * (end / start) ** (n / max(count - 1, 1))
        value = 0.0
        for i, (ratio, amplitude, own_decay) in enumerate(partials):
            phase[i] += 2.0 * math.pi * base * ratio / RATE
            value += amplitude * math.exp(-own_decay * t) * math.sin(phase[i])
        value *= math.exp(-decay * t)
        out.append(value * envelope(n, count, int(attack * RATE), int(release * RATE)))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def error_cue():
    # Odd harmonics give the low tones an edge without the harshness of a square wave.
    buzz = [(1, 1.0, 0), (3, 0.35, 0), (5, 0.15, 0), (7, 0.06, 0)]
    return (tone(0.15, buzz, release=0.025, sweep=(220, 220)) + silence(0.03)
            + tone(0.17, buzz, release=0.05, sweep=(175, 175)))


def input_cue():
    return tone(0.12, [(1, 1.0, 0), (2, 0.12, 0)], attack=0.01, release=0.05, sweep=(660, 990))


def question_cue():
    note = [(1, 1.0, 0), (2, 0.25, 0), (3, 0.08, 0)]
    return (tone(0.13, note, release=0.03, decay=3, sweep=(587.33, 587.33)) + silence(0.035)
            + tone(0.19, note, release=0.07, decay=3, sweep=(783.99, 783.99)))


def done_cue():
    # Partials of a small bell: the higher ones die away first.
    bell = [(1, 1.0, 6), (2.0, 0.45, 10), (2.76, 0.3, 14), (5.4, 0.12, 22)]
    return tone(0.42, bell, attack=0.005, release=0.12, sweep=(1318.5, 1318.5))


# Name, synthesis and peak level (of full scale). The levels even out how loud the cues sound: the
# buzz carries much more energy than the chime at the same peak. Cues should be heard, not startle.
CUES = {
    "tlc_err.wav": (error_cue, 0.32),
    "tlc_inp.wav": (input_cue, 0.42),
    "tlc_que.wav": (question_cue, 0.42),
    "tlc_don.wav": (done_cue, 0.55),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    os.makedirs(argv[1], exist_ok=True)
    for name, (make, peak) in CUES.items():
        samples = normalise(make(), peak)
        if len(samples) >= RATE // 2:
            raise SystemExit(f"{name}: longer than half a second")
        write(os.path.join(argv[1], name), samples)


if __name__ == "__main__":
    main(sys.argv)
