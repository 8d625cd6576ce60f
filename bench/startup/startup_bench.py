#!/usr/bin/env python3
"""Times the game's start-up as whole program runs, next to the time of one empty frame.

Every figure is the wall time of a whole headless run, from the program's start to its exit, over RUNS
runs (minimum and median):
  menu     --frames 1: start-up to the end of the menu's first frame
  level    a saved name, then taps at One player and at the first level: to the end of the level's first
           frame; "menu to level" is its median less the menu's
  empty    --scene smoke --frames 1: start-up and one frame of the smallest scene
The level's first frame is found once before the timed runs, from offscreen screenshots of the same
script: the first frame whose top left pixel is no longer the menu's background.

Usage: startup_bench.py [-n RUNS] [PROGRAM]
  PROGRAM  the built game (default build/release/app/slipmark, from the repository's root)
"""

import argparse
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FRAME = 1.0 / 60.0
# The screen is 480 x 320 logical pixels, origin at the bottom left; the menu's camera shows 15 x 10
# units, 32 pixels a unit. One player is at (0, 1), the first level's button at (-5.55, 2.85)
# (assets/scenes/README.md).
ONE_PLAYER = (240.0, 192.0)
FIRST_LEVEL = (62.4, 251.2)
# The first run's name: the name field at (0, 0.9) opens the keyboard, Return saves what was typed.
NAME_SCRIPT = ("0.5 down 240 192\n0.55 up 240 192\n1.0 down 240 188.8\n1.05 up 240 188.8\n"
               "1.3 text Robin\n1.4 key return\n")
# The menu camera's background colour, as the screenshot has it.
MENU_BACKGROUND = (41, 51, 69)
LONGEST_LOAD_FRAMES = 60


def tap(at, down):
    x, y = at
    return f"{down:.4f} down {x} {y}\n{down + 2 * FRAME:.4f} up {x} {y}\n"


# A frame apart: a press and its release each take a frame of their own.
LEVEL_SCRIPT = tap(ONE_PLAYER, 0.0) + tap(FIRST_LEVEL, 3 * FRAME)


def run(command):
    started = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False)
    elapsed = time.perf_counter() - started
    if result.returncode != 0:
        sys.exit(f"startup_bench: {' '.join(command)} failed:\n{result.stdout}")
    return elapsed


def first_pixel(png):
    """The top left pixel of an 8-bit RGB or RGBA PNG: no row filter changes a row's first pixel."""
    with open(png, "rb") as file:
        data = file.read()
    at, packed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            packed += data[at + 8:at + 8 + length]
        at += 12 + length
    return tuple(zlib.decompress(packed)[1:4])


def level_frame(program, folder, store, script):
    for frame in range(1, LONGEST_LOAD_FRAMES + 1):
        shot = os.path.join(folder, "shot.png")
        copy = os.path.join(folder, "shot.sqlite")
        shutil.copyfile(store, copy)
        run([program, "--screenshot", shot, "--screenshot-frame", str(frame), "--scale", "1", "--input", script,
             "--prefs", copy, "--mute"])
        if any(abs(a - b) > 8 for a, b in zip(first_pixel(shot), MENU_BACKGROUND)):
            return frame
    sys.exit(f"startup_bench: the level is not on the screen after {LONGEST_LOAD_FRAMES} frames")


def timed(runs, command, folder, store=None):
    """Each run starts from a copy of the store, or from none."""
    times = []
    copy = os.path.join(folder, "run.sqlite")
    for _ in range(runs):
        if store is None:
            if os.path.exists(copy):
                os.remove(copy)
        else:
            shutil.copyfile(store, copy)
        times.append(run(command + ["--prefs", copy]))
    return min(times), statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("-n", "--runs", type=int, default=10)
    parser.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "release", "app", "slipmark"))
    options = parser.parse_args()
    program = options.program
    if not os.access(program, os.X_OK):
        sys.exit(f"startup_bench: no built game at {program}")
    with tempfile.TemporaryDirectory(prefix="startup-bench-") as folder:
        def write(name, text):
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            return path

        named = os.path.join(folder, "named.sqlite")
        run([program, "--headless", "--input", write("name.txt", NAME_SCRIPT), "--seconds", "2", "--prefs", named,
             "--mute"])
        script = write("level.txt", LEVEL_SCRIPT)
        frames = level_frame(program, folder, named, script)
        headless = [program, "--headless", "--mute"]
        menu = timed(options.runs, headless + ["--frames", "1"], folder)
        level = timed(options.runs, headless + ["--input", script, "--frames", str(frames)], folder, named)
        smoke = timed(options.runs, headless + ["--scene", "smoke", "--frames", "1"], folder)
    print(f"{options.runs} runs each; the level's first frame is frame {frames}")
    print(f"{'whole run':<34}{'min ms':>10}{'median ms':>12}")
    for name, (low, middle) in (("start-up to the menu's first frame", menu),
                                ("to the level's first frame", level),
                                ("one empty frame (smoke)", smoke)):
        print(f"{name:<34}{low * 1000:>10.1f}{middle * 1000:>12.1f}")
    print(f"{'menu to level (median less menu)':<34}{'':>10}{(level[1] - menu[1]) * 1000:>12.1f}")


if __name__ == "__main__":
    main()
