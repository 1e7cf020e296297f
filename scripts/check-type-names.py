#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One name, one type: no two headers of the tree define a type of the same name (`make lint`).

Two definitions of one name in one namespace cannot be included together, and where both are
linked into one program they break the One Definition Rule. Each class, struct, union, enum
and type alias defined at namespace scope in a header tracked by git is counted under its
namespace; types inside classes or functions, and in an unnamed namespace, are not. A name
defined twice is printed with every place it is defined.

    scripts/check-type-names.py [ROOT]   the source tree, by default the one this script is in
"""

import collections
import pathlib
import re
import subprocess
import sys

TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:\[\[[^\]]*\]\]\s*)?"
                  r"(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+"
                  r"(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^{]*)?$", re.S)
ALIAS = re.compile(r"^(?:template\s*<.*>\s*)?using\s+(\w+)\s*=", re.S)
NAMESPACE = re.compile(r"^(?:inline\s+)?namespace\s*([\w:]*)\s*$")
EXTERN = re.compile(r'^extern\s*""\s*$')


def blanked(text):
    """The text without comments, preprocessor lines and the insides of literals; the line
    ends kept, so that offsets still give line numbers."""
    out = []
    i = 0
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                out.append("\n" if text[i] == "\n" else " ")
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.extend("\n" if ch == "\n" else " " for ch in text[i:end])
            i = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20]) if c == "R" else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""')
            out.extend("\n" if ch == "\n" else " " for ch in text[i + 2:end])
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            out.append(" " * max(0, j - i - 1))
            i = j + 1
            at_line_start = False
            continue
        out.append(c)
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        i += 1
    return "".join(out)


def definitions(text):
    """(namespace, name, line) of each type defined at namespace scope."""
    code = blanked(text)
    found = []
    stack = []  # for each open brace: a namespace's name, "" for extern "C", None otherwise
    statement_start = 0

    def at_namespace_scope():
        return all(kind is not None for kind in stack)

    def namespace():
        return "::".join(kind for kind in stack if kind)

    for i, c in enumerate(code):
        if c not in "{};":
            continue
        statement = code[statement_start:i].strip()
        line = code.count("\n", 0, statement_start + len(code[statement_start:i]) -
                          len(code[statement_start:i].lstrip())) + 1
        if c == "{":
            ns = NAMESPACE.match(statement)
            if ns:
                stack.append(ns.group(1) or "(unnamed)")
            elif EXTERN.match(statement):
                stack.append("")
            else:
                type_match = TYPE.match(statement)
                if type_match and at_namespace_scope() and "(unnamed)" not in stack:
                    found.append((namespace(), type_match.group(1), line))
                stack.append(None)
        elif c == "}":
            if stack:
                stack.pop()
        else:
            alias = ALIAS.match(statement)
            if alias and at_namespace_scope() and "(unnamed)" not in stack:
                found.append((namespace(), alias.group(1), line))
        statement_start = i + 1
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    headers = subprocess.run(["git", "-C", str(root), "ls-files", "--", "*.h"], check=True,
                             capture_output=True, text=True).stdout.split()
    places = collections.defaultdict(list)
    for name in headers:
        text = (root / name).read_text(encoding="utf-8", errors="replace")
        for namespace, type_name, line in definitions(text):
            places[(namespace, type_name)].append(f"{name}:{line}")
    clashes = {key: where for key, where in places.items() if len(where) > 1}
    for (namespace, type_name), where in sorted(clashes.items()):
        qualified = f"{namespace}::{type_name}" if namespace else type_name
        print(f"{where[0]}: {qualified} is defined {len(where)} times: {', '.join(where)}")
    if clashes:
        print(f"check-type-names: {len(clashes)} type name(s) with more than one definition")
        return 1
    print(f"{len(headers)} headers, {len(places)} type names, each defined once")
    return 0


if __name__ == "__main__":
    sys.exit(main())
