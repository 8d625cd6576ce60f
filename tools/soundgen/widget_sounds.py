#!/usr/bin/env python3
"""Writes the widget kit's sounds into assets/sounds/ (or into the given folder):

    click.wav       a short tick for buttons
    popup_in.wav    a soft rising blip for a popup that opens
    popup_out.wav   the same blip falling, for a popup that closes
    error.wav       a low double buzz for a refused action
    music_menu.wav  a calm four-second loop (major, plucked arpeggio over a bass)
    music_race.wav  a livelier four-second loop (minor, with a light hi-hat)

All mono, 16-bit, 22050 Hz. Every note of a loop dies away inside its own slot and the last slot ends
exactly at the end of the file, so the loops repeat without a click or a skipped beat. The noise of the
hi-hat and the click comes from a fixed-seed generator, so every run writes the same bytes.

    python3 tools/soundgen/widget_sounds.py [output_folder]
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


class Noise:
    """A 32-bit linear congruential generator: the same white noise on every run and every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def frames(seconds):
    return int(round(RATE * seconds))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def envelope(i, count, attack, decay):
    """A fast attack, an exponential decay and a short fade to exact silence at the end of the slot."""
    t = i / RATE
    rise = min(1.0, t / attack)
    fade = min(1.0, (count - 1 - i) / (RATE * 0.01))
    return rise * math.exp(-decay * t) * fade


def mix(target, start, samples):
    """Adds the samples from start on; a rounding sample past the end (always silent) is dropped."""
    for i, value in enumerate(samples[:max(0, len(target) - start)]):
        target[start + i] += value


def pluck(hz, seconds, peak, decay=6.0):
    count = frames(seconds)
    out = []
    for i in range(count):
        t = i / RATE
        tone = math.sin(2 * math.pi * hz * t) + 0.3 * math.sin(4 * math.pi * hz * t) + 0.1 * math.sin(
            6 * math.pi * hz * t)
        out.append(peak / 1.4 * envelope(i, count, 0.005, decay) * tone)
    return out


def soft_square(hz, seconds, peak, decay):
    """A hollow reed-like tone: the first odd harmonics of a square wave."""
    count = frames(seconds)
    out = []
    for i in range(count):
        t = i / RATE
        tone = sum(math.sin(2 * math.pi * hz * k * t) / k for k in (1, 3, 5, 7))
        out.append(peak / 1.2 * envelope(i, count, 0.01, decay) * tone)
    return out


def hat(seconds, peak, noise):
    count = frames(seconds)
    out = []
    previous = 0.0
    for i in range(count):
        white = noise.next()
        # A first difference tilts the noise towards the highs, like a closed cymbal.
        out.append(peak * envelope(i, count, 0.001, 60.0) * (white - previous) / 2.0)
        previous = white
    return out


def chirp(start_hz, end_hz, seconds, peak):
    count = frames(seconds)
    out = []
    phase = 0.0
    for i in range(count):
        progress = i / count
        hz = start_hz * (end_hz / start_hz) ** progress
        phase += 2 * math.pi * hz / RATE
        window = math.sin(math.pi * progress)  # opens and closes without a click
        out.append(peak * window * window * (math.sin(phase) + 0.2 * math.sin(2 * phase)))
    return out


def click():
    count = frames(0.035)
    noise = Noise(7)
    out = []
    for i in range(count):
        t = i / RATE
        body = math.sin(2 * math.pi * 1760.0 * t) * math.exp(-140.0 * t)
        tick = noise.next() * math.exp(-900.0 * t)
        fade = min(1.0, (count - 1 - i) / (RATE * 0.003))
        out.append(0.45 * fade * (0.8 * body + 0.2 * tick))
    return out


def error_buzz():
    out = []
    for _ in range(2):
        count = frames(0.12)
        for i in range(count):
            t = i / RATE
            progress = i / count
            window = math.sin(math.pi * progress) ** 0.5
            # Two close pitches beat against each other for a rough, unmistakable "no".
            tone = sum(math.sin(2 * math.pi * 155.0 * k * t) / k for k in (1, 2, 3, 5))
            tone += 0.6 * math.sin(2 * math.pi * 164.0 * t)
            out.append(0.3 / 2.4 * window * tone)
        out.extend([0.0] * frames(0.05))
    return out


def music_menu():
    """120 beats a minute, two bars of 4/4: C, A minor, F, G, one chord a beat pair, eighth-note arpeggio."""
    eighth = 0.25
    chords = [(60, 64, 67, 72), (57, 60, 64, 69), (53, 57, 60, 65), (55, 59, 62, 67)]
    out = [0.0] * frames(eighth * 16)
    slot = 0
    for chord in chords:
        root = chord[0] - 24
        mix(out, frames(slot * eighth), soft_square(midi_hz(root), eighth * 4, 0.10, 2.5))
        for step in (0, 1, 2, 3):
            note = chord[(0, 2, 1, 3)[step]]
            mix(out, frames((slot + step) * eighth), pluck(midi_hz(note), eighth, 0.12, 9.0))
        slot += 4
    return out


def music_race():
    """150 beats a minute, two and a half bars: A minor, F, C, G over a pulsing bass, hi-hat on the offbeats."""
    eighth = 0.2
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]
    noise = Noise(2024)
    out = [0.0] * frames(eighth * 20)
    slot = 0
    for chord in chords:
        for step in range(5):
            start = frames((slot + step) * eighth)
            mix(out, start, soft_square(midi_hz(chord[0] - 12), eighth, 0.09, 7.0))
            if step % 2 == 1:
                mix(out, start, hat(eighth, 0.06, noise))
            note = chord[(0, 1, 2, 1, 0)[step]] + 12
            mix(out, start, pluck(midi_hz(note), eighth, 0.10, 12.0))
        slot += 5
    return out


def write(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


SOUNDS = {
    "click.wav": click,
    "popup_in.wav": lambda: chirp(520.0, 1040.0, 0.14, 0.3),
    "popup_out.wav": lambda: chirp(1040.0, 520.0, 0.14, 0.3),
    "error.wav": error_buzz,
    "music_menu.wav": music_menu,
    "music_race.wav": music_race,
}


def main():
    default = Path(__file__).resolve().parents[2] / "assets/sounds"
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(folder / name, make())


if __name__ == "__main__":
    main()
