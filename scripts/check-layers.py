#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layers of CONTRIBUTING.md, checked over the tree's #include lines (`make lint`).

The table under "The layers" in CONTRIBUTING.md is the rule: each row names folders (in
backquotes) in its first cell and what they may include in its second: other rows' folders, a
header of another folder by its path, `<SDL>` for SDL2's headers, or `*` for anything. A file
belongs to the most specific folder of the table that holds it; so does a header it includes.
A file may always include the headers of its own folder and the standard library.

Each include the table forbids is printed as FILE:LINE: what it includes, and the rule.

    scripts/check-layers.py [ROOT]    the source tree, by default the one this script is in
"""

import pathlib
import re
import subprocess
import sys

TICKED = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<(SDL[^>]*)>)')


def read_table(contributing):
    """The rows of the layers table: [(folders, allowed)], each a list of names."""
    rows = []
    in_section = False
    for line in contributing.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_section = line.startswith("## The layers")
            continue
        if not in_section or not line.startswith("|") or line.startswith("|---"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 2:
            continue
        folders = TICKED.findall(cells[0])
        if not folders:
            continue  # the heading row
        rows.append((folders, TICKED.findall(cells[1])))
    return rows


def owner(path, folders):
    """The most specific folder of the table that holds path, or None."""
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    contributing = root / "CONTRIBUTING.md"
    rows = read_table(contributing)
    if not rows:
        print(f"check-layers: no layers table found in {contributing}")
        return 1
    allowed = {}
    for folders, may in rows:
        for folder in folders:
            allowed[folder] = may
    folders = list(allowed)

    files = subprocess.run(
        ["git", "-C", str(root), "ls-files", "--", "*.cc", "*.h", "*.inc"],
        check=True, capture_output=True, text=True).stdout.split()
    faults = 0
    unplaced = set()
    for name in files:
        source = owner(name, folders)
        if source is None:
            unplaced.add(name.split("/")[0] + "/")
            continue
        rule = allowed[source]
        if "*" in rule:
            continue
        text = (root / name).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, sdl = match.groups()
            if sdl is not None:
                if "<SDL>" in rule:
                    continue
                target, target_owner = f"<{sdl}>", "<SDL>"
            else:
                # A header beside the file, named without its folder, is of the file's folder.
                beside = (root / name).parent / quoted
                if not (root / quoted).exists() and beside.exists():
                    continue
                target, target_owner = quoted, owner(quoted, folders)
            if target_owner == source or target in rule or target_owner in rule:
                continue
            faults += 1
            may = "its own headers" + "".join(", " + r for r in rule)
            print(f"{name}:{number}: includes {target} ({target_owner or 'outside the table'}); "
                  f"{source} may include {may} only (CONTRIBUTING.md, The layers)")
    for folder in sorted(unplaced):
        faults += 1
        print(f"{folder}: holds C++ files but has no row in the layers table of CONTRIBUTING.md")
    if faults:
        print(f"check-layers: {faults} include(s) against the layers")
        return 1
    print(f"{len(files)} files, every include as the layers allow")
    return 0


if __name__ == "__main__":
    sys.exit(main())
