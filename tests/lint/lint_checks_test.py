#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layers' and the type names' checks on small trees: each fault found, named by file and
line, and a tree without one passed.

    lint_checks_test.py SCRIPTS_FOLDER
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "scripts")

CONTRIBUTING = """# Working on it

## The layers, and what each folder may include

| folder | may include | why |
|---|---|---|
| `app/` | `menu/` `console/` `console/devices/window/` | the command |
| `menu/` | `console/` `casting/session_record.h` | a program |
| `casting/` | `console/` | a program |
| `console/` | | the run time |
| `console/devices/window/` | `console/` `<SDL>` | a device |
| `tests/` | `*` | anything |

## Build
"""

TREE = {
    "app/zorvan.cc": '#include "menu/melusor.h"\n#include "console/devices/window/window.h"\n',
    "menu/melusor.h": "#pragma once\nnamespace zorvan {\nvoid RunMelusor();\n}\n",
    "menu/melusor.cc": '#include "menu/melusor.h"\n#include "console/screen.h"\n'
                       '#include "casting/session_record.h"\n',
    "casting/session_record.h": "#pragma once\nnamespace zorvan {\nstruct SessionRecord {};\n}\n",
    "casting/stamp.h": "#pragma once\nnamespace zorvan {\nstruct Stamp {\n  struct Part {};\n};\n}\n",
    "console/screen.h": "#pragma once\n#include <vector>\nnamespace zorvan {\n"
                        "struct Screen {\n  struct Part {};\n};\n"
                        "enum class Blink { kOn, kOff };\nusing Cells = std::vector<int>;\n"
                        "namespace {\nstruct Local {};\n}\n}\n",
    "console/devices/window/window.h": "#pragma once\n#include <SDL.h>\n"
                                       '#include "console/screen.h"\n',
    "tests/any_test.cc": '#include "app/zorvan.h"\n#include <SDL.h>\n',
}


def run(script, root):
    return subprocess.run([sys.executable, str(SCRIPTS / script), str(root)],
                          capture_output=True, text=True)


class Tree:
    """The tree above in a git repository of its own, with changes of a case."""

    def __init__(self, changes):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        files = dict(TREE, **{"CONTRIBUTING.md": CONTRIBUTING})
        files.update(changes)
        for name, text in files.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        subprocess.run(["git", "init", "-q", str(self.root)], check=True)
        subprocess.run(["git", "-C", str(self.root), "add", "."], check=True)

    def __enter__(self):
        return self.root

    def __exit__(self, *unused):
        self.dir.cleanup()


class LayersTest(unittest.TestCase):
    def test_a_tree_as_its_table_says_passes(self):
        with Tree({}) as root:
            result = run("check-layers.py", root)
            self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_include_the_table_forbids_is_named_with_its_line_and_rule(self):
        cases = [
            # A device's header from a program.
            ("menu/melusor.cc", '#include "menu/melusor.h"\n#include "console/devices/window/window.h"\n',
             "menu/melusor.cc:2: includes console/devices/window/window.h",
             "menu/ may include its own headers, console/, casting/session_record.h only"),
            # The command from the run time.
            ("console/screen.cc", '#include "console/screen.h"\n#include "app/zorvan.h"\n',
             "console/screen.cc:2: includes app/zorvan.h", "console/ may include its own headers only"),
            # Another program's header that the table does not give.
            ("menu/melusor.cc", '#include "casting/stamp.h"\n', "menu/melusor.cc:1: includes casting/stamp.h",
             "menu/"),
            # SDL2 outside the folders that may see it.
            ("console/screen.cc", "#include <SDL.h>\n", "console/screen.cc:1: includes <SDL.h>", "console/"),
            # A folder the table does not name.
            ("tools/gen.cc", '#include "console/screen.h"\n', "tools/: holds C++ files but has no row", ""),
        ]
        for name, text, where, rule in cases:
            with self.subTest(where), Tree({name: text}) as root:
                result = run("check-layers.py", root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(where, result.stdout)
                self.assertIn(rule, result.stdout)


class TypeNamesTest(unittest.TestCase):
    def test_one_definition_a_name_passes_whatever_is_nested_or_local(self):
        with Tree({}) as root:
            result = run("check-type-names.py", root)
            self.assertEqual(result.returncode, 0, result.stdout)

    def test_two_definitions_of_one_name_are_named_with_both_places(self):
        cases = [
            # A struct here, an enum class there (the clash of the blink's phase).
            ("menu/melusor.h", "#pragma once\nnamespace zorvan {\n// struct Blink {};\n"
             "enum class Blink { kShown, kHidden };\n}\n", "zorvan::Blink is defined 2 times"),
            # A type alias of a name a struct has.
            ("menu/melusor.h", "#pragma once\nnamespace zorvan {\nusing Screen = int;\n}\n",
             "zorvan::Screen is defined 2 times"),
            # A class with a base, marked final, of a name a struct has.
            ("menu/melusor.h", "#pragma once\nnamespace zorvan {\nclass SessionRecord final : public Base {\n};\n}\n",
             "zorvan::SessionRecord is defined 2 times"),
        ]
        for name, text, message in cases:
            with self.subTest(message), Tree({name: text}) as root:
                result = run("check-type-names.py", root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stdout)
                self.assertIn(name + ":", result.stdout)

    def test_a_forward_declaration_or_another_namespace_is_no_second_definition(self):
        with Tree({"menu/melusor.h": "#pragma once\nnamespace zorvan {\nstruct Screen;\n}\n"
                                     "namespace other {\nstruct Screen {};\n}\n"}) as root:
            result = run("check-type-names.py", root)
            self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
