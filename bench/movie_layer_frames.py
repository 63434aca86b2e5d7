#!/usr/bin/env python3
"""Frame time of a movie with 2,500 clips, played with and without the movie layer's
preparation, in one run: the ratio is the layer's per-frame cost.

Each clip is a two-frame sprite (a square that moves), so every frame changes every clip. The
movie plays on the trace tool's virtual clock, as fast as the player can take frames, with and
without the layer in turn; each figure is the median over the runs of (time for the run less the
time of a one-frame run of the same kind) / frames.

    bench/movie_layer_frames.py --player build-qt/tests/qt/movie/trace_movies [--frames N] [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SWFMAKE = os.path.join(HERE, "..", "tools", "swf", "swfmake.py")
CLIPS = 2500


def movie_text(clips):
    lines = ["stage 500 500", "rate 30", "sprite box", "frame", "rect 0 0 6 6 #3366cc", "frame",
             "remove box_rect", "rect 2 2 6 6 #cc6633", "end", "frame"]
    # "remove" needs a name: give the first square one.
    lines[4] = "rect 0 0 6 6 #3366cc as box_rect"
    for i in range(clips):
        lines.append(f"place box {(i % 50) * 10} {(i // 50) * 10} as c{i}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--player", required=True)
    parser.add_argument("--frames", type=int, default=150)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "clips.txt")
        path = os.path.join(folder, "clips.swf")
        with open(source, "w", encoding="utf-8") as f:
            f.write(movie_text(CLIPS))
        subprocess.run([sys.executable, SWFMAKE, source, "-o", path], check=True)
        process = subprocess.Popen([args.player], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True, bufsize=1)

        def timed(frames, mode):
            started = time.monotonic()
            process.stdin.write(f"{frames} {mode} {path}\n")
            process.stdin.flush()
            answer = process.stdout.readline()
            if '"error"' in answer:
                sys.exit("movie_layer_frames: " + answer.strip())
            return time.monotonic() - started

        per_frame = {"plain": [], "layer": []}
        timed(1, "plain")  # the player's first load
        for _ in range(args.runs):
            for mode in ("plain", "layer"):
                start_up = timed(1, mode)
                per_frame[mode].append((timed(args.frames, mode) - start_up) * 1000 / (args.frames - 1))
        process.stdin.close()
        process.wait(timeout=30)

    plain = statistics.median(per_frame["plain"])
    layer = statistics.median(per_frame["layer"])
    print(f"movie with {CLIPS} clips, {args.frames} frames, medians of {args.runs} runs")
    print(f"frame time without the layer: {plain:.2f} ms")
    print(f"frame time with the layer:    {layer:.2f} ms")
    print(f"ratio: {layer / plain:.3f} (target at most 1.10)")


if __name__ == "__main__":
    main()
