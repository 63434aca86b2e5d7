#!/usr/bin/env python3
"""Prints the benchmark figures beside their floors and targets.

Reads Google Benchmark's JSON output (run with --benchmark_repetitions) and, optionally, the
whole-program figures that scripts/bench.sh measured. Each benchmark NAME is paired with
NAME_Floor (same arguments), and the ratio is median over median.

    bench/summarise.py RESULTS.json [--program PROGRAM.tsv] [--markdown]
"""

import argparse
import json
import statistics
import sys
from collections import defaultdict

# What each figure should be: ("ms", limit) on the median time, ("ratio", limit) on
# median / floor median, ("MB", limit) on peak memory.
TARGETS = {
    "ReadIndex": ("ratio", 3.0),
    "TextSearch/1": ("ms", 0.1),
    "TextSearch/5": ("ms", 0.5),
    "TextSearch/100": ("ms", 10.0),
    "StandardSearch": ("ms", 0.2),
    "start-up wall": ("ms", 30.0),
    "start-up peak RSS": ("MB", 15.0),
}

WHAT = {
    "ReadIndex": "read and split the limit index",
    "TextSearch/1": "text search, 1 word",
    "TextSearch/5": "text search, 5 words",
    "TextSearch/100": "text search, 100 words",
    "StandardSearch": "standard search",
    "Session": "10,000-step session",
}

PROGRAM_WHAT = {
    "start-up wall": "headless program to the end of the main window's load (wall clock)",
    "start-up CPU": "the same start-ups, CPU time (perf)",
    "start-up peak RSS": "the same start-ups, peak resident memory",
}

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load_runs(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = defaultdict(list)  # CPU time of each repetition, in ms
    real = defaultdict(list)  # wall time of each repetition, in ms
    extra = defaultdict(list)  # every repetition's record, for its counters
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        runs[name].append(b["cpu_time"] * TO_MS[b["time_unit"]])
        real[name].append(b["real_time"] * TO_MS[b["time_unit"]])
        extra[name].append(b)
    return data.get("context", {}), runs, real, extra


def floor_of(name, runs):
    """NAME_Floor with the same arguments, or NAME_Floor alone when one floor serves them all."""
    base, slash, args = name.partition("/")
    return runs.get(base + "_Floor" + slash + args) or runs.get(base + "_Floor")


def verdict(name, median_ms, ratio, value=None):
    target = TARGETS.get(name)
    if not target:
        return "", ""
    kind, limit = target
    measured = {"ms": median_ms, "ratio": ratio, "MB": value}[kind]
    shown = {"ms": f"<= {limit:g} ms", "ratio": f"<= {limit:g}x", "MB": f"<= {limit:g} MB"}[kind]
    if measured is None:
        return shown, "?"
    return shown, "met" if measured <= limit else "MISSED"


def fmt_ms(ms):
    return f"{ms:.4f}" if ms < 1 else f"{ms:.2f}"


def benchmark_rows(runs, real, extra):
    rows = []
    for name, times in runs.items():
        if "_Floor" in name:
            continue
        floor = floor_of(name, runs)
        median = statistics.median(times)
        floor_median = statistics.median(floor) if floor else None
        ratio = median / floor_median if floor_median else None
        target, result = verdict(name, median, ratio)
        note = WHAT.get(name, "")
        last = extra[name][-1]
        if "lines" in last:
            note += f" ({int(last['lines'])} result lines)"
        if "steps" in last:
            note += f", {last['steps'] / median:.0f}k steps/s"
        rows.append([
            name, note, fmt_ms(min(times)), fmt_ms(median), fmt_ms(max(times)),
            fmt_ms(statistics.median(real[name])),
            fmt_ms(floor_median) if floor_median else "", f"{ratio:.1f}x" if ratio else "",
            target, result,
        ])
    return rows


def program_rows(path):
    """Lines of the program figures file: name, unit, then the measurements."""
    rows = []
    floors = {}
    entries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 3:
                continue
            name, unit, values = fields[0], fields[1], [float(v) for v in fields[2:]]
            entries.append((name, unit, values))
            if name.endswith("_floor"):
                floors[name[: -len("_floor")]] = values
    for name, unit, values in entries:
        if name.endswith("_floor"):
            continue
        floor = floors.get(name)
        median = statistics.median(values)
        floor_median = statistics.median(floor) if floor else None
        ratio = median / floor_median if floor_median else None
        label = name.replace("_", " ")
        target, result = verdict(label, median, ratio, median)
        show = (lambda v: f"{v:.1f}") if unit == "MB" else fmt_ms
        rows.append([
            label, PROGRAM_WHAT.get(label, ""),
            show(min(values)), show(median), show(max(values)), "",
            show(floor_median) if floor_median is not None else "", f"{ratio:.1f}x" if ratio else "",
            target, result,
        ])
    return rows


HEADER = ["figure", "what", "min", "median", "max", "wall median", "floor median", "ratio", "target", "result"]


def print_table(rows, markdown):
    if markdown:
        print("| " + " | ".join(HEADER) + " |")
        print("|" + "---|" * len(HEADER))
        for r in rows:
            print("| " + " | ".join(r) + " |")
        return
    widths = [max(len(str(r[i])) for r in rows + [HEADER]) for i in range(len(HEADER))]
    for r in [HEADER] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", help="Google Benchmark JSON output")
    parser.add_argument("--program", help="whole-program figures written by scripts/bench.sh")
    parser.add_argument("--markdown", action="store_true", help="print a Markdown table")
    args = parser.parse_args()
    context, runs, real, extra = load_runs(args.results)
    rows = benchmark_rows(runs, real, extra)
    if args.program:
        rows += program_rows(args.program)
    if not rows:
        sys.exit("summarise.py: no figures in " + args.results)
    print("Times in ms (memory in MB). Benchmarks: CPU time of each repetition (min, median, max),")
    print("their wall-clock median beside; whole program: wall clock of each start-up.")
    print("ratio = median / floor median; targets are judged on the median.")
    print_table(rows, args.markdown)
    missed = [r[0] for r in rows if r[-1] == "MISSED"]
    print()
    print("Targets missed: " + (", ".join(missed) if missed else "none"))


if __name__ == "__main__":
    main()
