"""tools/bench: reading Google Benchmark's output, judging figures against their aims, and the table."""

import importlib.machinery
import importlib.util
import json
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
sys.dont_write_bytecode = True
loader = importlib.machinery.SourceFileLoader("bench", str(ROOT / "tools" / "bench"))
bench = importlib.util.module_from_spec(importlib.util.spec_from_loader("bench", loader))
loader.exec_module(bench)

SAMPLE = {
    "context": {"load_avg": [3.0, 2.0, 1.0]},
    "benchmarks": [
        {"name": "OpeningTheProject/iterations:10", "run_name": "OpeningTheProject/iterations:10",
         "run_type": "iteration", "real_time": 300.5, "time_unit": "ms", "ms_2000": 283.0, "ms_200": 120.0,
         "growth": 2.36, "blocks_ratio": 10.0, "aim_ms": 250.0},
        {"name": "FewOfManyNodesVisible/nested:1/iterations:500",
         "run_name": "FewOfManyNodesVisible/nested:1/iterations:500", "ratio": 1.06, "aim": 2.0},
        {"name": "interpreterAgainstLua/iterations:1", "run_name": "interpreterAgainstLua/iterations:1",
         "error_occurred": True, "error_message": "The answers differ, or lua5.4 is missing"},
        {"name": "BM_CompileBoardProgram/64", "run_name": "BM_CompileBoardProgram/64", "cpu_time": 640.0},
        {"name": "BM_CompileBoardProgram/1000", "run_name": "BM_CompileBoardProgram/1000", "cpu_time": 19000.0},
        {"name": "BM_CompileBoardProgram_BigO", "run_name": "BM_CompileBoardProgram", "run_type": "aggregate",
         "aggregate_name": "BigO", "cpu_coefficient": 25.0, "big_o": "N"},
    ],
}


def figure(name):
    return next(f for f in bench.FIGURES if f.name == name)


class ReadingTest(unittest.TestCase):
    def test_names_lose_the_iterations_and_keep_their_arguments(self):
        runs = bench.parse_benchmark_json(json.dumps(SAMPLE))
        self.assertEqual(runs["OpeningTheProject"]["ms_2000"], 283.0)
        self.assertEqual(runs["FewOfManyNodesVisible/nested:1"]["ratio"], 1.06)
        self.assertEqual(runs["BM_CompileBoardProgram_BigO"]["cpu_coefficient"], 25.0)
        self.assertNotIn("big_o", runs["BM_CompileBoardProgram_BigO"], "only numbers are figures")
        self.assertEqual(runs["interpreterAgainstLua"], {"error": "The answers differ, or lua5.4 is missing"})

    def test_a_file_without_benchmarks_reads_as_none(self):
        self.assertEqual(bench.parse_benchmark_json('{"context": {}}'), {})


class JudgingTest(unittest.TestCase):
    def setUp(self):
        runs = bench.parse_benchmark_json(json.dumps(SAMPLE))
        self.results = {"designer": runs, "engine": runs, "runtime": runs, "codegen": runs,
                        "start-up": {"error": "the driver ended at: wait mvo-splash-3x.png"},
                        "build.relink": {"build.relink": {"seconds": 15.0}}}

    def test_figures_beside_their_aims(self):
        cases = [
            # name, value, aim, met
            ("designer.opening", 283.0, 250.0, False),  # the aim is the benchmark's own counter
            ("designer.opening-growth", 2.36, 10.0, True),
            ("engine.few-visible-nested", 1.06, 2, True),
            ("codegen.linear", 19000 / 640 * 64 / 1000, 2, True),
            ("build.relink", 15.0, 15, True),  # at most: the aim itself is met
        ]
        for name, value, aim, met in cases:
            with self.subTest(name):
                row = figure(name).evaluate(self.results)
                self.assertAlmostEqual(row.value, value)
                self.assertAlmostEqual(row.aim, aim)
                self.assertEqual(row.met, met)

    def test_what_was_not_measured_misses_and_says_why(self):
        cases = [
            ("runtime.interpreter", "The answers differ, or lua5.4 is missing"),
            ("engine.moving-sprites", "MovingSprites did not run"),
            ("start-up.files", "the driver ended at: wait mvo-splash-3x.png"),
            ("data.search", "data did not run"),
            ("designer.dropping", "DroppingABlockAndUndoingIt/Dropping did not run"),
        ]
        for name, reason in cases:
            with self.subTest(name):
                row = figure(name).evaluate(self.results)
                self.assertIsNone(row.value)
                self.assertFalse(row.met)
                self.assertEqual(row.error, reason)

    def test_the_table_marks_each_row(self):
        rows = [figure(name).evaluate(self.results) for name in ("designer.opening", "build.relink", "start-up.files")]
        lines = bench.table(rows).splitlines()
        self.assertEqual(len(lines), 5)
        opening = "| designer.opening | opening a project at 2,000 blocks | 283 ms | 250 ms | **no** |"
        self.assertEqual(lines[2], opening)
        self.assertEqual(lines[3].split(" | ")[2:], ["15.0 s", "15.0 s", "yes |"])
        self.assertIn("not measured: the driver ended", lines[4])
        self.assertTrue(lines[4].endswith("| 2,500 ms | **no** |"))

    def test_numbers_keep_a_few_digits(self):
        cases = [(0, "x", "0x"), (1.0625, "x", "1.06x"), (16.667, "ms", "16.7 ms"),
                 (0.008, "objects", "0.008 objects"), (100000, "bytes", "100,000 bytes"), (-7.4, "MB", "-7.40 MB")]
        for value, unit, text in cases:
            self.assertEqual(bench.number(value, unit), text)


class ChoosingTest(unittest.TestCase):
    def test_names_pick_figures_by_part_of_their_name(self):
        chosen = bench.select(bench.FIGURES, ["designer.open", "relink"])
        self.assertEqual([f.name for f in chosen], ["designer.opening", "designer.opening-growth", "build.relink"])
        self.assertEqual(bench.select(bench.FIGURES, []), bench.FIGURES)
        with self.assertRaises(SystemExit):
            bench.select(bench.FIGURES, ["designer", "nothing-like-this"])

    def test_figure_names_are_unique_and_their_benchmarks_exist(self):
        names = [f.name for f in bench.FIGURES]
        self.assertEqual(len(names), len(set(names)))
        sources = "\n".join(p.read_text() for p in (ROOT / "benchmarks").rglob("*.cpp"))
        registered = set(re.findall(r"BENCHMARK(?:_CAPTURE)?\((\w+)", sources))
        for f in bench.FIGURES:
            for name in f.benchmarks:
                with self.subTest(f.name):
                    self.assertIn(name.split("/")[0], registered)
                    self.assertTrue((ROOT / "benchmarks" / f.source.split(".")[0]).is_dir(), f.source)


if __name__ == "__main__":
    unittest.main()
