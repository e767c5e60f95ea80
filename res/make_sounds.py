#!/usr/bin/env python3
"""Makes LorvoCal's three sounds, the default names of the settings:
Start.wav (start-up), Ring.wav (a reminder) and Pick.wav (a click).

Each is a short tone of a few sine partials under a smooth envelope, so it
starts and ends at silence without a click: 16-bit mono PCM at 22,050 Hz.
    python3 res/make_sounds.py [FOLDER]      (default: res/sounds)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.6 * 32767


def note(freq, start, length, partials=((1.0, 1.0), (2.0, 0.25), (3.0, 0.08)), decay=4.0):
    """One struck note: partials (multiple, level) with a fast attack and an
    exponential decay, silent outside start..start+length seconds."""
    def sample(t):
        u = t - start
        if u < 0 or u > length:
            return 0.0
        attack = min(1.0, u / 0.008)
        release = min(1.0, (length - u) / 0.03)
        env = attack * release * math.exp(-decay * u)
        return env * sum(level * math.sin(2 * math.pi * freq * mult * u) for mult, level in partials)
    return sample


def render(notes, seconds):
    """The notes mixed and brought to one peak level, as 16-bit samples."""
    count = int(RATE * seconds)
    mix = [sum(n(i / RATE) for n in notes) for i in range(count)]
    top = max(abs(v) for v in mix) or 1.0
    return b"".join(struct.pack("<h", int(round(v / top * PEAK))) for v in mix)


def write(path, frames):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


SOUNDS = {
    # A rising major triad: the program is there.
    "Start.wav": render([note(523.25, 0.00, 0.35, decay=5.0),
                         note(659.25, 0.12, 0.35, decay=5.0),
                         note(783.99, 0.24, 0.70, decay=4.0)], 1.0),
    # Two bell-like strokes, twice: something is due.
    "Ring.wav": render([note(880.0, 0.00, 0.30, decay=7.0),
                        note(1108.73, 0.15, 0.40, decay=6.0),
                        note(880.0, 0.60, 0.30, decay=7.0),
                        note(1108.73, 0.75, 0.70, decay=5.0)], 1.5),
    # A short high tick.
    "Pick.wav": render([note(1760.0, 0.0, 0.045, partials=((1.0, 1.0),), decay=40.0)], 0.06),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "sounds")
    os.makedirs(out, exist_ok=True)
    for name, frames in SOUNDS.items():
        write(os.path.join(out, name), frames)


if __name__ == "__main__":
    main()
