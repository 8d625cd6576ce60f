"""The include-order check on small trees made for each case."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-include-order"


class IncludeOrderTest(unittest.TestCase):
    def check(self, files):
        """Runs the check on a tree of {path: text}; returns its exit code and what it printed."""
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = pathlib.Path(root, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return run.returncode, run.stderr

    LAYERED = {
        "engine/core/debug.hpp": "#pragma once\n#include <string>\n",
        "widgets/button.hpp": '#include "engine/core/debug.hpp"\n',
        "race/runner.cpp": '#include "race/runner.hpp"\n#include "widgets/button.hpp"\n#include <vector>\n',
        "race/runner.hpp": '#include "engine/core/debug.hpp"\n',
        "tests/race/runner_test.cpp": '#include "race/runner.hpp"\n#include "tests/support/fixture.hpp"\n'
                                      '#include "tests/widgets/scene.hpp"\n',
        "tests/support/fixture.hpp": '#include "engine/core/debug.hpp"\n',
        "tests/widgets/scene.hpp": '#include "widgets/button.hpp"\n',
        "bench/race_bench.cpp": '#include "race/runner.hpp"\n#include "tests/race/runner_test.cpp"\n',
        "assets/scenes/readme.h": '#include "race/runner.hpp"\n',
    }

    def test_a_layered_tree_passes(self):
        self.assertEqual(self.check(self.LAYERED), (0, ""))

    def test_an_upward_include_is_named_by_file_and_line(self):
        cases = {
            "widgets/button.hpp": ('#include "engine/core/debug.hpp"\n#include "race/runner.hpp"\n',
                                   "widgets/button.hpp:2: includes race/runner.hpp from race/, a layer above widgets/"),
            "tests/widgets/scene.hpp": ('#include "tests/race/runner_test.cpp"\n',
                                        "tests/widgets/scene.hpp:1: includes tests/race/runner_test.cpp from "
                                        "tests/race/, a layer above tests/widgets/"),
            "tests/support/fixture.hpp": ('#  include "widgets/button.hpp"\n',
                                          "tests/support/fixture.hpp:1: includes widgets/button.hpp from widgets/"),
        }
        for name, (text, expected) in cases.items():
            with self.subTest(name):
                code, output = self.check({**self.LAYERED, name: text})
                self.assertEqual(code, 1)
                self.assertIn(expected, output)

    def test_a_circle_of_folders_is_named_with_an_include_of_each_step(self):
        tree = {**self.LAYERED, "engine/core/debug.hpp": '#include "widgets/button.hpp"\n'}
        code, output = self.check(tree)
        self.assertEqual(code, 1)
        self.assertIn("the folders include each other in a circle: engine/ -> widgets/ (engine/core/debug.hpp:1), "
                      "widgets/ -> engine/ (widgets/button.hpp:1)", output)

    def test_a_folder_without_a_place_in_the_order_is_refused(self):
        code, output = self.check({**self.LAYERED, "physics2/world.cpp": '#include "engine/core/debug.hpp"\n'})
        self.assertEqual(code, 1)
        self.assertIn("physics2/world.cpp: the folder physics2/ has no place in the layer order", output)


if __name__ == "__main__":
    unittest.main()
