#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
"""layering_check.py SOURCE_DIR TARGET_LIST: the arrows between folders and targets.

Folders: the shared layers stand in this order, each game's slice on top of them in its
own order; no folder includes a header from a folder above it, and one game never
includes another's headers. A header is found by its file name, as the build's include
paths find it.

Targets (TARGET_LIST is what cmake/TargetList.cmake writes): every header of the shared
layers and the games belongs to a target; a file that includes another target's header,
or names a type, function or constant declared there (a forward declaration counts),
reaches that target through its links, and a header passes the link on (PUBLIC); the
same for Qt's modules, by their headers and class names. And every link to one of our
libraries or to a Qt module is used by an include or a name of that library itself.
"""
import collections
import pathlib
import re
import sys

SHARED = ["common/core", "common/scores", "common/solve", "common/help", "common/ui"]
SLICE = ["rules", "solver", "view", ""]  # "" is the game's folder itself (main.cpp)
LIBRARY_TYPES = ("STATIC_LIBRARY", "SHARED_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY")


def rank(folder):
    """(layer, game) of a source folder; game is None for the shared layers."""
    if folder in SHARED:
        return SHARED.index(folder), None
    parts = folder.split("/")
    part = parts[2] if len(parts) > 2 else ""
    return len(SHARED) + SLICE.index(part), parts[1]


def layered_files(root):
    files = [p for p in root.glob("common/*/*") if p.suffix in (".h", ".cpp")]
    return files + [p for p in root.glob("games/*/**/*") if p.suffix in (".h", ".cpp")]


def check_folders(root, files, folder_of):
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
    return faults


class Build:
    """The targets as the build describes them."""

    def __init__(self, listing):
        self.type = {}
        self.sources = collections.defaultdict(list)  # target -> source paths
        self.links = collections.defaultdict(list)  # everything the target links
        self.public = collections.defaultdict(list)  # what it passes on
        self.qt_dir = {}  # Qt module target -> its header folder
        for line in listing.read_text().splitlines():
            kind, target, *rest = line.split("\t")
            if kind == "target":
                self.type[target] = rest[0]
                folder = pathlib.Path(rest[1])
            elif kind == "source" and "$<" not in rest[0]:
                path = pathlib.Path(rest[0])
                self.sources[target].append(path if path.is_absolute() else folder / path)
            elif kind == "link":
                self.links[target].append(rest[0])
            elif kind == "interface":
                # $<LINK_ONLY:x> is a private link a static library hands on for linking.
                if not rest[0].startswith("$<"):
                    self.public[target].append(rest[0])
            elif kind == "qt":
                self.qt_dir[target] = pathlib.Path(rest[0])

    def passed_on(self, target):
        """target and everything that linking it brings along."""
        seen, todo = set(), [target]
        while todo:
            t = todo.pop()
            if t not in seen:
                seen.add(t)
                todo += self.public.get(t, [])
        return seen

    def reached(self, target):
        """What the target's own files may use: itself and what its links bring."""
        seen = {target}
        for link in self.links.get(target, []):
            seen |= self.passed_on(link)
        return seen


CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|^\s*#[^\n]*',
                        re.S | re.M)
# Types a header defines (a forward declaration defines none), templates included. Types
# are what a file can name without including their header.
DECLARED = [
    re.compile(r"^(?:template\s*<[^;{]*?>\s*)?(?:class|struct|enum class|enum)\s+(\w+)[^;{()]*\{", re.M),
    re.compile(r"^using (\w+) =", re.M),
]


def declared(text):
    return {name for pattern in DECLARED for name in pattern.findall(text)}


def code_of(path):
    return CODE_NOISE.sub(" ", path.read_text())


def check_targets(root, build):
    faults = []
    owner = {}  # header file name -> owning library target
    header_path = {}
    for target, paths in build.sources.items():
        for path in paths:
            if path.suffix != ".h":
                continue
            if path.name in owner and owner[path.name] != target:
                faults.append(f"{path.name} is in both {owner[path.name]} and {target}")
            owner[path.name], header_path[path.name] = target, path
    compiled = {path for paths in build.sources.values() for path in paths}
    for path in layered_files(root):
        if path not in compiled:
            faults.append(f"{path.relative_to(root)} belongs to no target")

    # The names each library declares in its headers, and the Qt module of each Qt name.
    declared_in = collections.defaultdict(set)
    for name, target in owner.items():
        if build.type.get(target) in LIBRARY_TYPES:
            for type_name in declared(code_of(header_path[name])):
                declared_in[type_name].add(target)
    qt_module_cache = {}

    def qt_modules(name):
        if name not in qt_module_cache:
            qt_module_cache[name] = {m for m, folder in build.qt_dir.items() if (folder / name).is_file()}
        return qt_module_cache[name]

    ours = {t for t in build.type if build.sources.get(t)}
    for target, paths in sorted(build.sources.items()):
        reached = build.reached(target)
        public = build.passed_on(target)
        used = set()
        for path in (p for p in paths if p.suffix in (".h", ".cpp", ".c") and p.is_file()):
            shown = path.relative_to(root) if path.is_relative_to(root) else path
            text = path.read_text()
            arrows = []  # (what, needed targets, included by a library's header)
            in_header = path.suffix == ".h" and build.type.get(target) in LIBRARY_TYPES
            for header in re.findall(r'^\s*#\s*include "([^"]+)"', text, re.M):
                there = owner.get(pathlib.Path(header).name)
                if there is not None and there != target:
                    arrows.append((header, {there}, in_header))
            for module, header in re.findall(r"^\s*#\s*include <(?:(Qt\w+)/)?(Q\w+)>", text, re.M):
                modules = {m for m in qt_modules(header) if not module or build.qt_dir[m].name == module}
                if modules:
                    arrows.append((f"<{header}>", modules, in_header))
            code = code_of(path)
            own = declared(code)
            for name in set(re.findall(r"\b[A-Za-z_]\w*\b", code)) - own:
                if name in declared_in and target not in declared_in[name]:
                    arrows.append((name, declared_in[name], False))
                elif re.match(r"Qt?[A-Z]", name) and qt_modules(name):
                    arrows.append((name, qt_modules(name), False))
            for what, needed, from_header in arrows:
                used |= needed
                if not needed & reached:
                    faults.append(f"{shown} ({target}) uses {what} of {'/'.join(sorted(needed))}, "
                                  "which it does not link")
                elif from_header and not needed & public:
                    faults.append(f"{shown} ({target}) includes {what} of {'/'.join(sorted(needed))} "
                                  "in a header, but links it privately")
        for link in build.links.get(target, []):
            # A link is used by an include or a name of the library or module itself:
            # one linked only for what it brings along should not be linked.
            if link not in build.qt_dir and link not in ours:
                continue
            if link not in used:
                faults.append(f"{target} links {link} but uses nothing of it")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    build = Build(pathlib.Path(sys.argv[2]))
    files = layered_files(root)
    folder_of = {}
    for path in (p for p in files if p.suffix == ".h"):
        name = path.name
        folder = path.parent.relative_to(root).as_posix()
        if name in folder_of and folder_of[name] != folder:
            print(f"FAIL: {name} is in both {folder_of[name]} and {folder}")
            return 1
        folder_of[name] = folder
    faults = check_folders(root, files, folder_of) + check_targets(root, build)
    for fault in faults:
        print("FAIL:", fault)
    if not faults:
        checked = sum(len(paths) for paths in build.sources.values())
        print(f"PASS: {len(files)} files keep to the layers, {checked} to their targets' links")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
