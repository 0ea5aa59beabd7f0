#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
"""layering_check.py SOURCE_DIR: no folder includes a header from a folder above it.

The shared layers stand in this order, each game's slice on top of them in its own order,
and one game never includes another's headers. A header is found by its file name, as the
build's include paths find it.
"""
import pathlib
import re
import sys

SHARED = ["common/core", "common/scores", "common/solve", "common/help", "common/ui"]
SLICE = ["rules", "solver", "view", ""]  # "" is the game's folder itself (main.cpp)


def rank(folder):
    """(layer, game) of a source folder; game is None for the shared layers."""
    if folder in SHARED:
        return SHARED.index(folder), None
    parts = folder.split("/")
    part = parts[2] if len(parts) > 2 else ""
    return len(SHARED) + SLICE.index(part), parts[1]


def main():
    root = pathlib.Path(sys.argv[1])
    files = [p for p in root.glob("common/*/*") if p.suffix in (".h", ".cpp")]
    files += [p for p in root.glob("games/*/**/*") if p.suffix in (".h", ".cpp")]
    folder_of = {}
    for path in (p for p in files if p.suffix == ".h"):
        name = path.name
        folder = path.parent.relative_to(root).as_posix()
        if name in folder_of and folder_of[name] != folder:
            print(f"FAIL: {name} is in both {folder_of[name]} and {folder}")
            return 1
        folder_of[name] = folder
    faults = []
    for path in files:
        here = path.parent.relative_to(root).as_posix()
        for header in re.findall(r'^#include "([^"]+)"', path.read_text(), re.M):
            there = folder_of.get(header)
            if there is None or there == here:
                continue
            (from_layer, from_game), (to_layer, to_game) = rank(here), rank(there)
            if to_game is not None and to_game != from_game:
                faults.append(f"{path.relative_to(root)} includes {there}/{header}: another game")
            elif to_layer > from_layer:
                faults.append(f"{path.relative_to(root)} includes {there}/{header}: a layer above")
    for fault in faults:
        print("FAIL:", fault)
    if not faults:
        print(f"PASS: {len(files)} files keep to the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
