#!/usr/bin/env python3
"""Writes assets/sounds/demo_loop.wav: a quiet two-second arpeggio that loops.

Four plucked notes of a major chord, half a second each, mono 16-bit at
22050 Hz (under 100 KB). Every note fades to silence before the next one,
so the end leads back into the start without a click. The output is the
same on every run.

    python3 tools/soundgen/demo_loop.py [output.wav]
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
NOTE_SECONDS = 0.5
# C5, E5, G5, E5: a major chord going up and back.
NOTES_HZ = [523.25, 659.25, 783.99, 659.25]
PEAK = 0.22  # of full scale: quiet under other sounds
ATTACK_SECONDS = 0.01
FADE_SECONDS = 0.02


def note(hertz):
    frames = int(RATE * NOTE_SECONDS)
    out = []
    for i in range(frames):
        t = i / RATE
        attack = min(1.0, t / ATTACK_SECONDS)
        decay = math.exp(-5.0 * t)
        fade = min(1.0, (frames - 1 - i) / (RATE * FADE_SECONDS))
        # A soft tone: the fundamental with a little of the octave.
        tone = math.sin(2 * math.pi * hertz * t) + 0.25 * math.sin(4 * math.pi * hertz * t)
        out.append(PEAK / 1.25 * attack * decay * fade * tone)
    return out


def main():
    default = Path(__file__).resolve().parents[2] / "assets/sounds/demo_loop.wav"
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    samples = [s for hertz in NOTES_HZ for s in note(hertz)]
    data = b"".join(struct.pack("<h", round(s * 32767)) for s in samples)
    with wave.open(str(target), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


if __name__ == "__main__":
    main()
