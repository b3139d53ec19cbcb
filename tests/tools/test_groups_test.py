#!/usr/bin/env python3
"""The tests of a test group (vx_test_group in cmake/VxTesting.cmake) in a build tree: every case of
a group's program is run by exactly one of the CTest tests it serves, and by the one whose pages
define it, as when each test was a program of its own. Writes its cases as a GoogleTest report to
the path given first, so the run counts them.

test_groups_test.py REPORT --tree TREE"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import py_test_report  # noqa: E402

TREE = None


def listed_cases(command, directory):
    """{case: the file that defines it} for the cases the command would run."""
    with tempfile.TemporaryDirectory() as temp:
        out = os.path.join(temp, "cases.json")
        args = [a for a in command if not a.startswith("--gtest_output")]
        subprocess.run(args + ["--gtest_list_tests", "--gtest_output=json:" + out], cwd=directory,
                       stdout=subprocess.DEVNULL, check=True, timeout=120)
        with open(out, encoding="utf-8") as f:
            listing = json.load(f)
    return {f"{suite['name']}.{case['name']}": case["file"]
            for suite in listing["testsuites"] for case in suite["testsuite"]}


class EveryCaseRunsOnce(unittest.TestCase):
    def test_in_the_test_whose_pages_define_it(self):
        shown = json.loads(subprocess.run(["ctest", "--test-dir", TREE, "--show-only=json-v1"], check=True,
                                          capture_output=True, text=True).stdout)
        programs = {}
        for test in shown["tests"]:
            command = test.get("command") or []
            pages = [a.split("=", 1)[1].split(",") for a in command if a.startswith("--vx_pages=")]
            if pages:
                directory = next(p["value"] for p in test["properties"] if p["name"] == "WORKING_DIRECTORY")
                programs.setdefault(command[0], []).append((test["name"], command, pages[0], directory))
        self.assertTrue(programs, f"no test of a test group in {TREE}")
        for program, tests in sorted(programs.items()):
            with self.subTest(program=os.path.basename(program)):
                everything = listed_cases([program], tests[0][3])
                runs = {case: [] for case in everything}
                for name, command, pages, directory in tests:
                    for case, file in listed_cases(command, directory).items():
                        runs[case].append(name)
                        self.assertTrue(any(file.replace("\\", "/").endswith("/" + page) for page in pages),
                                        f"{name} runs {case} of {file}, not of its pages {pages}")
                wrong = {case: names for case, names in runs.items() if len(names) != 1}
                self.assertEqual(wrong, {}, "cases run by no test or by more than one")


if __name__ == "__main__":
    args = sys.argv[1:]
    report = args.pop(0) if args and not args[0].startswith("--") else None
    TREE = args[args.index("--tree") + 1]
    sys.exit(py_test_report.run_module(sys.modules[__name__], report, "TestGroups"))
