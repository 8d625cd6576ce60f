#!/usr/bin/env python3
"""Writes the race's sounds into assets/sounds/race/ (or into the given folder):

    draw_loop.wav      the pen on the course: a buzzing hum that loops seamlessly (the game bends its pitch)
    draw_start.wav     a soft tap as the pen touches down
    lap.wav            two rising notes for a completed lap
    all_laps.wav       a short rising arpeggio for the last lap
    wrong_gate.wav     a falling double buzz for a gate passed out of order
    ready.wav          a single held note before the start
    go.wav             a bright high note at the start
    finish.wav         a bell-like ding as a car finishes
    end.wav            a falling three-note phrase as the last car finishes
    result.wav         a short fanfare for the results
    results_music.wav  a relaxed four-second loop (major, slow arpeggio)
    brake.wav          a short tyre squeal
    skid.wav           a longer, rougher slide
    crash_a.wav        a dull thud
    crash_b.wav        a thud with a metallic knock

The race music is the kit's music_race.wav. All mono, 16-bit, 22050 Hz. The music loop ends every note
inside its slot, so it repeats without a click.
The drawing loop holds a whole number of periods of every partial and of its tremolo, so its end runs on
into its start. Noise comes from a fixed-seed generator, so every run writes the same bytes.

    python3 tools/soundgen/race_sounds.py [output_folder]
"""

import math
import sys
from pathlib import Path

# The kit's generator holds the shared instruments; importing it must leave no cache in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

from widget_sounds import Noise, envelope, frames, midi_hz, mix, pluck, soft_square, write  # noqa: E402

RATE = 22050


def draw_loop():
    """One second of 110 Hz with its odd and even partials and an 8 Hz tremolo: all whole cycles."""
    count = RATE
    out = []
    for i in range(count):
        t = i / RATE
        tone = (math.sin(2 * math.pi * 110 * t) + 0.5 * math.sin(2 * math.pi * 220 * t) +
                0.35 * math.sin(2 * math.pi * 330 * t) + 0.2 * math.sin(2 * math.pi * 550 * t))
        tremolo = 0.8 + 0.2 * math.sin(2 * math.pi * 8 * t)
        out.append(0.12 * tremolo * tone / 2.05)
    return out


def tap():
    count = frames(0.06)
    noise = Noise(11)
    out = []
    for i in range(count):
        t = i / RATE
        body = math.sin(2 * math.pi * 660.0 * t) * math.exp(-60.0 * t)
        fade = min(1.0, (count - 1 - i) / (RATE * 0.005))
        out.append(0.35 * fade * (0.85 * body + 0.15 * noise.next() * math.exp(-400.0 * t)))
    return out


def notes(sequence, step, peak, decay=6.0, tail=0.0):
    """Plucked notes one after the other, each ringing for its step (the last for step + tail)."""
    total = step * len(sequence) + tail
    out = [0.0] * frames(total)
    for index, note in enumerate(sequence):
        length = step + (tail if index == len(sequence) - 1 else 0.0)
        mix(out, frames(index * step), pluck(midi_hz(note), length, peak, decay))
    return out


def wrong_gate():
    out = []
    for pitch in (180.0, 140.0):
        count = frames(0.13)
        for i in range(count):
            t = i / RATE
            window = math.sin(math.pi * i / count) ** 0.5
            tone = sum(math.sin(2 * math.pi * pitch * k * t) / k for k in (1, 2, 3, 5))
            tone += 0.5 * math.sin(2 * math.pi * (pitch * 1.06) * t)
            out.append(0.28 / 2.3 * window * tone)
        out.extend([0.0] * frames(0.04))
    return out


def held(note, seconds, peak):
    return soft_square(midi_hz(note), seconds, peak, 2.0)


def bell(note, seconds, peak):
    hz = midi_hz(note)
    count = frames(seconds)
    out = []
    for i in range(count):
        t = i / RATE
        # Inharmonic partials, each dying faster than the one below, as a struck bar does.
        tone = (math.sin(2 * math.pi * hz * t) * math.exp(-4.0 * t) +
                0.5 * math.sin(2 * math.pi * hz * 2.76 * t) * math.exp(-7.0 * t) +
                0.25 * math.sin(2 * math.pi * hz * 5.4 * t) * math.exp(-11.0 * t))
        out.append(peak / 1.75 * envelope(i, count, 0.002, 0.0) * tone)
    return out


def fanfare():
    out = [0.0] * frames(1.1)
    for start, note, length in ((0.0, 67, 0.15), (0.15, 67, 0.15), (0.3, 72, 0.8)):
        mix(out, frames(start), soft_square(midi_hz(note), length, 0.16, 3.0))
        mix(out, frames(start), pluck(midi_hz(note + 12), length, 0.08, 5.0))
    return out


def results_music():
    """100 beats a minute, four chords of 0.6 s each plus a held ending: F, D minor, B flat, C."""
    step = 0.2
    chords = [(65, 69, 72), (62, 65, 69), (58, 62, 65), (60, 64, 67)]
    out = [0.0] * frames(4.0)
    slot = 0
    for chord in chords:
        mix(out, frames(slot * step), soft_square(midi_hz(chord[0] - 24), step * 5, 0.08, 1.5))
        for k, note in enumerate((chord[0], chord[1], chord[2], chord[1], chord[2])):
            mix(out, frames((slot + k) * step), pluck(midi_hz(note), step, 0.10, 7.0))
        slot += 5
    return out


def squeal(seconds, peak, seed, roughness):
    """Band-limited noise around a wavering squeal tone, faded in and out."""
    count = frames(seconds)
    noise = Noise(seed)
    out = []
    phase = 0.0
    low = 0.0
    for i in range(count):
        progress = i / count
        hz = 1400.0 + 180.0 * math.sin(2 * math.pi * 7.0 * progress * seconds)
        phase += 2 * math.pi * hz / RATE
        low += 0.35 * (noise.next() - low)
        window = math.sin(math.pi * progress) ** 0.7
        out.append(peak * window * ((1.0 - roughness) * math.sin(phase) + roughness * low * 2.0))
    return out


def thud(hz, seconds, peak, seed, knock):
    count = frames(seconds)
    noise = Noise(seed)
    out = []
    for i in range(count):
        t = i / RATE
        # The pitch drops as the body settles.
        body = math.sin(2 * math.pi * hz * t * (1.0 - 0.6 * min(1.0, t / seconds))) * math.exp(-25.0 * t)
        hit = noise.next() * math.exp(-180.0 * t)
        ring = knock * math.sin(2 * math.pi * 2300.0 * t) * math.exp(-40.0 * t)
        fade = min(1.0, (count - 1 - i) / (RATE * 0.005))
        out.append(peak * fade * (0.7 * body + 0.3 * hit + ring))
    return out


SOUNDS = {
    "draw_loop.wav": draw_loop,
    "draw_start.wav": tap,
    "lap.wav": lambda: notes((72, 79), 0.12, 0.22, tail=0.2),
    "all_laps.wav": lambda: notes((72, 76, 79, 84), 0.09, 0.22, tail=0.3),
    "wrong_gate.wav": wrong_gate,
    "ready.wav": lambda: held(69, 0.35, 0.16),
    "go.wav": lambda: held(81, 0.5, 0.18),
    "finish.wav": lambda: bell(84, 0.8, 0.3),
    "end.wav": lambda: notes((79, 76, 72), 0.16, 0.22, tail=0.35),
    "result.wav": fanfare,
    "results_music.wav": results_music,
    "brake.wav": lambda: squeal(0.3, 0.16, 31, 0.3),
    "skid.wav": lambda: squeal(0.5, 0.14, 47, 0.6),
    "crash_a.wav": lambda: thud(90.0, 0.25, 0.45, 5, 0.0),
    "crash_b.wav": lambda: thud(130.0, 0.3, 0.4, 9, 0.12),
}


def main():
    default = Path(__file__).resolve().parents[2] / "assets/sounds/race"
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(folder / name, make())


if __name__ == "__main__":
    main()
