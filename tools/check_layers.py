#!/usr/bin/env python3
"""Fails when the folders under src/ include each other in a circle.

Every `#include "folder/..."` from a file in one folder of src/ to a file in another is an edge
from the first folder to the second. The folders must form a one-way graph: where two features
must call each other, the lower one declares a small interface that the upper one implements
(README, "Layout"). Prints each circle found, with one include line that makes each step of it.

    tools/check_layers.py [SRC_DIR]
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def include_edges(src: Path) -> dict[str, dict[str, str]]:
    """folder -> {included folder: "file:line" of one include that makes the edge}."""
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    edges: dict[str, dict[str, str]] = {name: {} for name in folders}
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        owner = path.relative_to(src).parts[0]
        if owner not in folders:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if target == owner or target not in folders or target in edges[owner]:
                continue
            line = text.count("\n", 0, match.start()) + 1
            edges[owner][target] = f"{path.relative_to(src.parent)}:{line}"
    return edges


def circles(edges: dict[str, dict[str, str]]) -> list[list[str]]:
    """One circle per strongly connected group of folders, found by depth-first search."""
    found: list[list[str]] = []
    state: dict[str, str] = {}  # "open" while on the current path, "done" after
    path: list[str] = []

    def visit(folder: str) -> None:
        state[folder] = "open"
        path.append(folder)
        for target in sorted(edges[folder]):
            if state.get(target) == "open":
                found.append(path[path.index(target):] + [target])
            elif target not in state:
                visit(target)
        path.pop()
        state[folder] = "done"

    for folder in sorted(edges):
        if folder not in state:
            visit(folder)
    return found


def main(argv: list[str]) -> int:
    src = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"{src}: expected the source folder, found no folder there", file=sys.stderr)
        return 2
    edges = include_edges(src)
    found = circles(edges)
    for circle in found:
        print("folders include each other in a circle: " + " -> ".join(circle), file=sys.stderr)
        for a, b in zip(circle, circle[1:]):
            print(f"  {a} -> {b}: {edges[a][b]}", file=sys.stderr)
    if found:
        return 1
    print(f"{len(edges)} folders under {src}, no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
