#!/usr/bin/env python3
"""Cases for tools/check-includes, each on a small source tree written to a temporary folder."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

_here = os.path.dirname(os.path.abspath(__file__))
_loader = importlib.machinery.SourceFileLoader("check_includes", os.path.join(_here, "check-includes"))
_spec = importlib.util.spec_from_loader("check_includes", _loader)
check_includes = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_includes)


class IncludeGraph(unittest.TestCase):
    def tree(self, files, allowed=None):
        """Writes `files` ({path: text}) and returns (failed, report) of the check."""
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as out:
                    out.write(text)
            failed, lines = check_includes.check(root, allowed or {})
            return failed, "\n".join(lines)

    def test_includes_down_the_layers_and_across_folders_one_way_pass(self):
        failed, report = self.tree({
            "platform/core/Log.h": "#pragma once\n",
            "kit/weapons/Gun.h": '#include "platform/core/Log.h"\n',
            "game/saved/Flags.h": "#pragma once\n",
            "game/mission/Ui.cpp": '#include "game/saved/Flags.h"\n#include "kit/weapons/Gun.h"\n#include <vector>\n',
            "game/frontend/Menu.cpp": '#include "game/saved/Flags.h"\n#include "game/mission/Ui.h"\n',
            "game/mission/Ui.h": "#pragma once\n",
        })
        self.assertFalse(failed, report)
        self.assertIn("ok: no upward include", report)

    def test_every_upward_include_is_named_with_its_line(self):
        cases = [
            ("kit/weapons/Gun.cpp", "game/mission/Ui.h"),
            ("platform/core/Log.cpp", "kit/weapons/Gun.h"),
            ("content/scenes/S.cpp", "app/Main.h"),
            ("game/ai/AI.test.cpp", "content/levels/Data.h"),  # tests may not reach up either
            ("kit/player/P.cpp", "tests/fuzz/Split.h"),
        ]
        for source, target in cases:
            with self.subTest(source=source):
                failed, report = self.tree({target: "#pragma once\n", source: f'\n#include "{target}"\n'})
                self.assertTrue(failed)
                self.assertIn(f"upward include: {source}:2 includes {target}", report)

    def test_a_cycle_between_folders_prints_each_edge_and_site(self):
        failed, report = self.tree({
            "game/mission/Ui.h": '#include "game/frontend/Menu.h"\n',
            "game/mission/Ui.cpp": '#include "game/mission/Ui.h"\n',
            "game/frontend/Menu.h": "#pragma once\n",
            "game/frontend/Menu.cpp": '#include "game/frontend/Menu.h"\n#include "game/mission/Ui.h"\n',
        })
        self.assertTrue(failed)
        self.assertIn("cycle between folders: game/frontend, game/mission", report)
        self.assertIn("game/frontend -> game/mission\n      game/frontend/Menu.cpp:2 includes game/mission/Ui.h", report)
        self.assertIn("game/mission -> game/frontend\n      game/mission/Ui.h:1 includes game/frontend/Menu.h", report)

    def test_cycles_of_each_form_are_found(self):
        cases = [
            ("through three folders", "cycle between folders: game/ai, game/mission, game/shooting", {
                "game/mission/M.cpp": '#include "game/shooting/S.h"\n',
                "game/shooting/S.h": '#include "game/ai/A.h"\n',
                "game/shooting/S.cpp": '#include "game/shooting/S.h"\n',
                "game/ai/A.h": "#pragma once\n",
                "game/ai/A.cpp": '#include "game/mission/M.h"\n',
                "game/mission/M.h": "#pragma once\n",
            }),
            ("a layer's top-level files are one node", "cycle between folders: kit/, kit/player", {
                "kit/Events.h": '#include "kit/player/P.h"\n',
                "kit/Loader.cpp": '#include "kit/Events.h"\n',
                "kit/player/P.h": "#pragma once\n",
                "kit/player/P.cpp": '#include "kit/Events.h"\n',
            }),
            ("an include beside the file resolves before the root", "game/ai/Local.h:1 includes game/mission/M.h", {
                "game/ai/Local.h": '#include "../mission/M.h"\n',
                "game/ai/A.cpp": '#include "Local.h"\n',
                "game/mission/M.h": "#pragma once\n",
                "game/mission/M.cpp": '#include "game/ai/Local.h"\n',
            }),
        ]
        for what, expected, files in cases:
            with self.subTest(what):
                failed, report = self.tree(files)
                self.assertTrue(failed)
                self.assertIn(expected, report)

    def test_tests_and_their_helpers_may_reach_a_neighbour_but_a_library_header_counts(self):
        files = {
            "game/mission/M.h": "#pragma once\n",
            "game/mission/M.cpp": '#include "game/frontend/F.h"\n',
            "game/frontend/F.h": "#pragma once\n",
            "game/frontend/F.cpp": '#include "game/frontend/F.h"\n',
            "game/frontend/F.test.cpp": '#include "game/frontend/Testing.h"\n',
            "game/frontend/Testing.h": '#include "game/mission/M.h"\n',
        }
        failed, report = self.tree(files)
        self.assertFalse(failed, report)
        # The same helper reached from library code makes the cycle.
        files["game/frontend/F.cpp"] += '#include "game/frontend/Testing.h"\n'
        failed, report = self.tree(files)
        self.assertTrue(failed)
        self.assertIn("game/frontend/Testing.h:1 includes game/mission/M.h", report)

    def test_an_allowed_edge_hides_its_cycle_until_it_is_no_longer_needed(self):
        files = {
            "kit/weapons/W.cpp": '#include "kit/characters/C.h"\n',
            "kit/weapons/W.h": "#pragma once\n",
            "kit/characters/C.h": "#pragma once\n",
            "kit/characters/C.cpp": '#include "kit/weapons/W.h"\n',
        }
        allowed = {("kit/weapons", "kit/characters"): "why"}
        failed, report = self.tree(files, allowed)
        self.assertFalse(failed, report)
        self.assertIn("allowed for now: kit/weapons -> kit/characters (why)", report)
        # Broken on the other side: the listed edge closes no cycle and must leave the list.
        files["kit/characters/C.cpp"] = "#pragma once\n"
        failed, report = self.tree(files, allowed)
        self.assertTrue(failed)
        self.assertIn("closes no cycle any more", report)
        # Gone altogether.
        files["kit/weapons/W.cpp"] = "#pragma once\n"
        failed, report = self.tree(files, allowed)
        self.assertTrue(failed)
        self.assertIn("no longer exists", report)


if __name__ == "__main__":
    unittest.main()
