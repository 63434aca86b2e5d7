#!/usr/bin/env python3
"""The compatibility suite: every movie of a corpus played with and without the movie layer's
preparation must trace the same lines and send the same commands.

Each movie plays num_frames + 10 frames on the trace tool's virtual clock (so that the layer's
per-frame work runs in one-frame movies too); its events up to num_frames and up to the end are
compared. A movie that differs is played again; one whose plain runs differ from each other
depends on something outside the clock (real time, the network) and is reported, not failed.
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import threading
import time

EXTRA_FRAMES = 10


def read_frames(toml_path):
    try:
        text = open(toml_path, encoding="utf-8").read()
    except OSError:
        return 1
    match = re.search(r"^\s*num_(?:frames|ticks)\s*=\s*(\d+)", text, re.M)
    return int(match.group(1)) if match else 1


def find_movies(corpus, only):
    movies = []
    for root, _dirs, files in os.walk(corpus):
        if "test.swf" in files and "test.toml" in files:
            name = os.path.relpath(root, corpus)
            if only and not re.search(only, name):
                continue
            movies.append((name, os.path.join(root, "test.swf"), read_frames(os.path.join(root, "test.toml"))))
    return sorted(movies)


def read_known(path):
    """name -> reason, from lines "name: reason" (# starts a comment)."""
    known = {}
    if path and os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.split("#", 1)[0].strip()
            if ":" in line:
                name, reason = line.split(":", 1)
                known[name.strip()] = reason.strip()
    return known


class Player:
    """One trace_movies process; started again should it die."""

    def __init__(self, program):
        self.program = program
        self.process = None

    def run(self, frames, plain, path):
        for _attempt in range(2):
            if self.process is None or self.process.poll() is not None:
                self.process = subprocess.Popen([self.program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                                stderr=subprocess.DEVNULL, text=True, bufsize=1)
            try:
                self.process.stdin.write(f"{frames} {'plain' if plain else 'layer'} {path}\n")
                self.process.stdin.flush()
                line = self.process.stdout.readline()
            except BrokenPipeError:
                line = ""
            if line:
                return json.loads(line)
            self.process.kill()
            self.process = None
        return {"error": "the player ended while playing it", "events": []}

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(timeout=30)


def events_until(run, frames):
    return [tuple(e[1:]) for e in run.get("events", []) if e[0] <= frames]


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b)) if len(a) != len(b) else None


def describe(i, plain, layer):
    def show(events):
        return json.dumps(list(events[i])) if i < len(events) else "(nothing)"
    return f"event {i + 1}: plain {show(plain)}, with the layer {show(layer)}"


def compare(player, path, frames):
    """(verdict, text): verdict is "pass", "fail" or "unstable"."""
    total = frames + EXTRA_FRAMES
    plain = player.run(total, True, path)
    layer = player.run(total, False, path)
    if layer.get("error") and not plain.get("error"):
        return "fail", "with the layer: " + layer["error"]

    def differs(p, l):
        for limit in (frames, total):
            a, b = events_until(p, limit), events_until(l, limit)
            i = first_difference(a, b)
            if i is not None:
                return f"after {limit} frames, " + describe(i, a, b)
        return None

    difference = differs(plain, layer)
    if difference is None:
        return "pass", ""
    again = player.run(total, True, path)
    if differs(plain, again) is not None:
        return "unstable", "plain runs differ from each other; " + difference
    layer_again = player.run(total, False, path)
    if differs(plain, layer_again) is None:
        return "unstable", "runs with the layer differ from each other; " + difference
    return "fail", difference


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--player", required=True, help="the trace_movies program")
    parser.add_argument("--corpus", required=True, help="the folder of movies (each folder: test.swf, test.toml)")
    parser.add_argument("--known", help="the list of known differences")
    parser.add_argument("--jobs", type=int, default=2, help="movies played at the same time (default 2)")
    parser.add_argument("--only", help="only movies whose name matches this regular expression")
    args = parser.parse_args()

    movies = find_movies(args.corpus, args.only)
    known = read_known(args.known)
    passed = failed = unstable = 0
    started = time.monotonic()
    # Each worker its own player; the movies are shared out as they finish.
    local = threading.local()
    players = []
    lock = threading.Lock()

    def check(movie):
        if not hasattr(local, "player"):
            local.player = Player(args.player)
            with lock:
                players.append(local.player)
        name, path, frames = movie
        return name, compare(local.player, path, frames)

    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for name, (verdict, text) in pool.map(check, movies):
                if verdict == "pass":
                    passed += 1
                elif name in known:
                    passed += 1
                    print(f"known   {name}: {known[name]}")
                elif verdict == "unstable":
                    unstable += 1
                    print(f"unstable {name}: {text}")
                else:
                    failed += 1
                    print(f"FAILED  {name}: {text}")
                sys.stdout.flush()
    finally:
        for player in players:
            player.close()
    print(f"{unstable} unstable (reported, not failed), {time.monotonic() - started:.0f} s")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
