#!/usr/bin/env python3
"""Builds the demo installation's generated files from their sources in tools/demo.

    build_demo.py            write them into demo/
    build_demo.py --check    write nothing; list the files that differ from a fresh build and
                             exit 1 when there are any

Each movie description movies/FOLDER/NAME.movie becomes demo/FOLDER/NAME.swf (plain) and
demo/FOLDER/krfs/NAME.krf (compressed); the catalogue index codec.txt is copied to codec.exe for
the .krf form; the enquiry template resources/krenq.xls is written by xls_writer.
"""

from __future__ import annotations

import argparse
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEMO = os.path.join(ROOT, "demo")
MOVIES = os.path.join(HERE, "movies")
FOLDERS = ("resources", "sheets")

sys.path.insert(0, os.path.join(ROOT, "tools", "swf"))
sys.path.insert(0, HERE)
import swfmake  # noqa: E402
import xls_writer  # noqa: E402


def descriptions() -> list[tuple[str, str, str]]:
    """(folder, movie name, description path) of every movie, in a stable order."""
    found = []
    for folder in FOLDERS:
        for entry in sorted(os.listdir(os.path.join(MOVIES, folder))):
            if entry.endswith(".movie"):
                found.append((folder, entry[: -len(".movie")], os.path.join(MOVIES, folder, entry)))
    return found


def enquiry_template() -> bytes:
    sheet = xls_writer.Sheet("Enquiry")
    sheet.put(0, 0, "Korrin Ltd - Enquiry", xls_writer.XF_TITLE)
    sheet.put(1, 0, "Paste the parts from the guide into the first empty row under the headings, "
                    "then send this file to enquiries@partvane-demo.example.")
    for col, heading in enumerate(["Qty", "Size", "Description", "Material", "Finish", "Reference"]):
        sheet.put(3, col, heading, xls_writer.XF_HEADER)
    sheet.widths = {0: 8, 1: 12, 2: 34, 3: 16, 4: 18, 5: 14}
    sheet.active = (4, 0)  # the paste lands under the headings
    return xls_writer.workbook_file(sheet)


def outputs() -> dict[str, bytes]:
    """Every generated file, by its path relative to demo/."""
    files: dict[str, bytes] = {}
    for folder, name, path in descriptions():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        source = os.path.relpath(path, ROOT)
        files[f"{folder}/{name}.swf"] = swfmake.compile_text(text, compress=False, source_name=source)
        files[f"{folder}/krfs/{name}.krf"] = swfmake.compile_text(text, compress=True, source_name=source)
    with open(os.path.join(DEMO, "codec.txt"), "rb") as f:
        files["codec.exe"] = f.read()
    files["resources/krenq.xls"] = enquiry_template()
    return files


def same_movie(built: bytes, installed: bytes) -> bool:
    """Equal files, or compressed movies that hold the same movie: another zlib may pack the
    same bytes differently."""
    if built == installed:
        return True
    if built[:3] != b"CWS" or installed[:8] != built[:8]:
        return False
    try:
        return zlib.decompress(installed[8:]) == zlib.decompress(built[8:])
    except zlib.error:
        return False


def stale(files: dict[str, bytes]) -> list[str]:
    out = []
    for relative, data in sorted(files.items()):
        path = os.path.join(DEMO, relative)
        try:
            with open(path, "rb") as f:
                if same_movie(data, f.read()):
                    continue
        except OSError:
            pass
        out.append(relative)
    return out


def main(argv: list[str] | None = None) -> int:
    ap = argparse.ArgumentParser(description="Build the demo installation's movies and files.")
    ap.add_argument("--check", action="store_true", help="only report the files that are out of date")
    options = ap.parse_args(argv)
    try:
        files = outputs()
    except swfmake.DescriptionError as error:
        print(f"build_demo: {error}", file=sys.stderr)
        return 1
    changed = stale(files)
    if options.check:
        for relative in changed:
            print(f"build_demo: demo/{relative} is out of date: run scripts/build-demo-movies.sh", file=sys.stderr)
        return 1 if changed else 0
    for relative in changed:
        path = os.path.join(DEMO, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(files[relative])
    print(f"build_demo: {len(files)} files, {len(changed)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
