#!/usr/bin/env python3
"""Writes an installation folder whose catalogue index sits at the program's limits.

The folder is a copy of the demo installation with its codec.txt (and codec.exe) replaced: 1000
records, each with 50 standard numbers in field 4 and 50 search words (field 5 plus the words of
fields 6 and 7), and a copy of one of the demo's sheet movies for every record, in both forms. The catalogue is the same on every run, so
figures taken on different days compare.

    bench/make_index.py OUT_DIR [--records N] [--demo DEMO_DIR]
"""

import argparse
import random
import shutil
import sys
from pathlib import Path

MAX_RECORDS = 1000
MAX_PARTS = 50
MAX_WORDS = 50

# Left in the folder so that a later run may replace it without touching anything else.
MARKER = ".partvane-bench-install"

STANDARD_BODIES = ["DIN", "ISO", "DIN EN", "DIN EN ISO", "BS", "ANSI B18.", "ASME B18.", "JIS B", "NF E", "UNI"]

# Common fastener words, most frequent first: the text search ranks records by these.
COMMON_WORDS = [
    "bolt", "screw", "nut", "washer", "steel", "zinc", "stainless", "hexagon", "metric", "thread",
    "head", "socket", "plated", "coarse", "fine", "grade", "brass", "nylon", "insert", "rivet",
    "flange", "countersunk", "pan", "button", "cap", "set", "grub", "lock", "spring", "flat",
    "plain", "shakeproof", "serrated", "dome", "wing", "tee", "coach", "wood", "machine", "self",
    "tapping", "drilling", "blind", "structural", "anchor", "stud", "rod", "pin", "clip", "circlip",
]
RARE_WORDS = [
    "galvanised", "passivated", "phosphated", "dacromet", "geomet", "aluminium", "titanium",
    "inconel", "monel", "hastelloy", "polyamide", "acetal", "fibre", "copper", "bronze", "duplex",
    "superduplex", "chromated", "blackened", "waxed", "torx", "pozidriv", "phillips", "slotted",
    "hexalobular", "tamperproof", "security", "captive", "knurled", "shouldered", "eyebolt",
    "hammerhead", "weldnut", "cagenut", "rivnut", "threadform", "plastite", "hilo", "chipboard",
    "drywall", "decking", "roofing", "cladding", "masonry", "concrete", "chemical", "resin",
]
TRADE_NAMES = ["Korrgrip\u00a9", "Vanelok\u00a9", "Tensiflex\u00a9", "Quikfix\u00a9"]
DESCRIPTION_NOUNS = ["bolt", "screw", "nut", "washer", "rivet", "insert", "stud", "pin", "anchor"]
DESCRIPTION_ADJECTIVES = [
    "Hex head", "Socket head", "Countersunk", "Pan head", "Flange", "Nylon insert lock", "Spring lock",
    "Flat", "Blind", "Threaded", "Coach", "Self tapping", "Tee head", "Button head", "Dome",
]
GRADES = ["grade 4.6", "grade 8.8", "grade 10.9", "grade 12.9", "A2 stainless", "A4 stainless", "brass"]


def standard_numbers(rng):
    """About 400 numbers shared across the catalogue, so a standard search lists a few dozen lines."""
    pool = sorted(set([931, 933, 934, 985, 125, 127, 912, 916, 975, 571, 4014, 4017, 4032, 7089]
                      + [rng.randint(1, 25000) for _ in range(400)]))
    return [str(n) for n in pool]


def standard_number(rng, pool):
    body = rng.choice(STANDARD_BODIES)
    number = rng.choice(pool)
    if rng.random() < 0.2:
        number += "-" + str(rng.randint(1, 12))
    return body + ("" if body.endswith(".") else " ") + number


def keyword(rng, index):
    """Early slots (the ones the text search reads) favour the common words."""
    if index < 20 and rng.random() < 0.6:
        return rng.choice(COMMON_WORDS[: 10 + index])
    if rng.random() < 0.02:
        return rng.choice(TRADE_NAMES)
    if rng.random() < 0.7:
        return rng.choice(RARE_WORDS)
    # Sizes and part codes, as catalogues list them.
    return rng.choice(["M", "M", "No", "UNC", "UNF", "BSW"]) + str(rng.randint(2, 64))


def keywords(rng, count):
    """Distinct within a record, as a catalogue lists them."""
    chosen, seen = [], set()
    while len(chosen) < count:
        word = keyword(rng, 1 + len(chosen))
        if word.lower() not in seen:
            seen.add(word.lower())
            chosen.append(word)
    return chosen


def description(rng):
    words = f"{rng.choice(DESCRIPTION_ADJECTIVES)} {rng.choice(DESCRIPTION_NOUNS)} {rng.choice(GRADES)}"
    return words.split(" ")


def quoted(text):
    if '"' in text:
        raise ValueError(f"a field cannot hold a double quote: {text!r}")
    return '"' + text + '"'


def record_line(rng, pool, number):
    sheet = f"sheet{number:04d}"
    toolbar_frame = str(rng.randint(10, 40))
    bar_frame = str(rng.randint(1, 12))
    parts = "|".join(standard_number(rng, pool) for _ in range(MAX_PARTS))
    reference = f"KR{number:04d}-{rng.randint(100, 99999)}"
    field7 = description(rng)
    field6_count = MAX_WORDS - 1 - len(field7)
    field6 = keywords(rng, field6_count)
    fields = [sheet, toolbar_frame, bar_frame, parts, reference, " ".join(field6), " ".join(field7)]
    assert len(parts.split("|")) == MAX_PARTS
    assert 1 + len(field6) + len(field7) == MAX_WORDS
    return str(number) + "," + ",".join(quoted(f) for f in fields), sheet


def write_index(path, records):
    # A fixed start, so the catalogue is the same on every run.
    rng = random.Random(20260305)
    pool = standard_numbers(rng)
    lines = [str(records)]
    sheets = []
    for number in range(1, records + 1):
        line, sheet = record_line(rng, pool, number)
        lines.append(line)
        sheets.append(sheet)
    path.write_text("\r\n".join(lines) + "\r\n", encoding="utf-8")
    return sheets


def template_sheet(folder, extension):
    """A sheet movie of the demo to stand for every generated page; a game would keep the keys."""
    sheets = sorted(p for p in folder.glob("*" + extension) if not p.stem.lower().endswith("_game"))
    return sheets[0] if sheets else None


def make_installation(out, demo, records):
    if out.exists():
        if any(out.iterdir()) and not (out / MARKER).exists():
            sys.exit(f"make_index.py: {out} exists and was not written by this script; not replacing it")
        shutil.rmtree(out)
    shutil.copytree(demo, out)
    (out / MARKER).write_text("written by bench/make_index.py\n", encoding="utf-8")
    sheets = write_index(out / "codec.txt", records)
    # Both forms of the installation: the index under its other name, the sheets in krfs/.
    if (demo / "codec.exe").exists():
        shutil.copyfile(out / "codec.txt", out / "codec.exe")
    for folder, extension in ((out / "sheets", ".swf"), (out / "sheets" / "krfs", ".krf")):
        template = template_sheet(folder, extension)
        if template is None:
            continue
        for sheet in sheets:
            shutil.copyfile(template, folder / (sheet + extension))


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Write an installation with a catalogue index at the limits.")
    parser.add_argument("out", type=Path, help="the installation folder to write")
    parser.add_argument("--records", type=int, default=MAX_RECORDS, help="records in the index (default 1000)")
    parser.add_argument("--demo", type=Path, default=here.parent / "demo", help="the installation to copy")
    args = parser.parse_args()
    if not 0 <= args.records <= MAX_RECORDS:
        parser.error(f"--records must be from 0 to {MAX_RECORDS}")
    if not (args.demo / "krf.ini").is_file():
        parser.error(f"{args.demo} is not an installation folder (no krf.ini)")
    make_installation(args.out.resolve(), args.demo.resolve(), args.records)


if __name__ == "__main__":
    main()
