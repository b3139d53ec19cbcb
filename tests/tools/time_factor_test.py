#!/usr/bin/env python3
"""The machine's time factor read one way: every value of time_factor_cases.txt gives the same
factor through tools/time_factor.sh --given, through cmake/VxTimeFactor.cmake (the time-outs CTest
lists) and through tools/run_fuzzers.sh (its limit on one input); tests/common/time_factor.h is
held to the same cases by time_factor_tests. With --tree <build tree> (given more than once for
more trees): every test CTest lists there has a time-out, and each grows by the run's factor, and
none shrinks below the size it was given. Writes its own cases as a GoogleTest report to the
path given first, so the run counts them.

time_factor_test.py [REPORT] [--table] [--tree TREE]..."""
import json
import math
import os
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import py_test_report  # noqa: E402
import test_summary  # noqa: E402

# What to run: the readers over the table, the build trees' time-outs (set from the command line).
TABLE = True
TREES = []


def cases():
    """(factor in hundredths, value or None for unset) for each line of time_factor_cases.txt."""
    rows = []
    with open(os.path.join(HERE, "time_factor_cases.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            factor, value = line.split(" ", 1)
            whole, cents = factor.split(".")
            rows.append((int(whole) * 100 + int(cents), None if value == "unset" else json.loads(value)))
    return rows


def environment(value):
    """This process's environment with VX_TIME_FACTOR set to `value` (None: unset)."""
    env = dict(os.environ)
    env.pop("VX_TIME_FACTOR", None)
    if value is not None:
        env["VX_TIME_FACTOR"] = value
    return env


def listed_time_outs(build, value):
    """Each test CTest lists in the tree with VX_TIME_FACTOR set to `value`: its time-out (None
    for none)."""
    saved = os.environ.get("VX_TIME_FACTOR")
    os.environ.pop("VX_TIME_FACTOR", None)
    if value is not None:
        os.environ["VX_TIME_FACTOR"] = value
    try:
        return {name: test.timeout for name, test in test_summary.test_list(build).items()}
    finally:
        os.environ.pop("VX_TIME_FACTOR", None)
        if saved is not None:
            os.environ["VX_TIME_FACTOR"] = saved


def grown(seconds, hundredths):
    """A time-out of `seconds` grown by the factor, rounded up to the second."""
    return (int(seconds) * hundredths + 99) // 100


class EveryReaderReadsTheFactorAlike(unittest.TestCase):
    def test_the_shell_reader(self):
        for hundredths, value in cases():
            with self.subTest(value=value):
                out = subprocess.run(["bash", os.path.join(ROOT, "tools", "time_factor.sh"), "--given"] +
                                     ([] if value is None else [value]), capture_output=True, text=True, check=True)
                self.assertEqual(out.stdout, f"{hundredths // 100}.{hundredths % 100:02d}\n")

    def test_ctest_grows_each_time_out_by_it(self):
        limits = os.path.join(ROOT, "cmake", "VxTimeFactor.cmake")
        bases = {"short_tests": 7, "long_tests": 300}
        with tempfile.TemporaryDirectory() as build:
            with open(os.path.join(build, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
                for name in bases:
                    f.write(f'add_test([=[{name}]=] "{sys.executable}" "-c" "pass")\n')
                f.write(f'include("{limits}")\n')
                for name, seconds in bases.items():
                    f.write(f"vx_scaled_timeout({name} {seconds})\n")
            for hundredths, value in cases():
                with self.subTest(value=value):
                    self.assertEqual(listed_time_outs(build, value),
                                     {name: grown(seconds, hundredths) for name, seconds in bases.items()})

    def test_the_fuzzers_limit_on_one_input_grows_by_it(self):
        # The fuzzers read the factor through the shell's reader: a few values of the table show
        # that they do and round their limit up as CTest does. A stand-in harness writes the
        # arguments it was given to its log.
        with tempfile.TemporaryDirectory() as build:
            os.makedirs(os.path.join(build, "fuzz", "bin"))
            harness = os.path.join(build, "fuzz", "bin", "fuzz_probe")
            with open(harness, "w", encoding="utf-8") as f:
                f.write('#!/bin/sh\necho "$@"\n')
            os.chmod(harness, os.stat(harness).st_mode | stat.S_IXUSR)
            for hundredths, value in cases():
                if value not in (None, "2.125", "2.5", "0.5", "51", "abc"):
                    continue
                with self.subTest(value=value):
                    env = environment(value)
                    env["VX_BUILD_DIR"] = build
                    subprocess.run(["bash", os.path.join(ROOT, "tools", "run_fuzzers.sh"), "1"], env=env,
                                   capture_output=True, text=True, check=True)
                    with open(os.path.join(build, "fuzz-logs", "fuzz_probe.log"), encoding="utf-8") as f:
                        said = f.read().split()
                    self.assertIn(f"-timeout={grown(10, hundredths)}", said)


class EveryTimeOutGrows(unittest.TestCase):
    # Factors a run may have: a slow machine's, one below 1 (it counts as 1: no limit shrinks), one
    # with three decimals (rounded up).
    VALUES = ("2.5", "0.5", "2.125")

    def test_every_listed_test_has_a_time_out_grown_by_the_factor(self):
        factors = {value: hundredths for hundredths, value in cases()}
        for tree in TREES:
            with self.subTest(tree=tree):
                base = listed_time_outs(tree, None)
                self.assertTrue(base, f"CTest lists no test in {tree}")
                self.assertEqual([name for name, seconds in sorted(base.items()) if seconds is None], [],
                                 f"tests without a time-out in {tree} (give each one with vx_test_limit)")
                for value in self.VALUES:
                    listed = listed_time_outs(tree, value)
                    wrong = [f"{name}: {listed.get(name)} s, not {grown(seconds, factors[value])} s"
                             for name, seconds in sorted(base.items())
                             if seconds is not None and listed.get(name) != grown(seconds, factors[value])]
                    self.assertEqual(wrong, [], f"time-outs in {tree} with VX_TIME_FACTOR={value} that did not grow "
                                     "by it (set with set_tests_properties instead of vx_test_limit?)")


def load_tests(loader, tests, pattern):
    """The readers' cases with --table (or without --tree), the trees' with --tree."""
    suite = unittest.TestSuite()
    if TABLE:
        suite.addTests(loader.loadTestsFromTestCase(EveryReaderReadsTheFactorAlike))
    if TREES:
        suite.addTests(loader.loadTestsFromTestCase(EveryTimeOutGrows))
    return suite


if __name__ == "__main__":
    args = sys.argv[1:]
    report = args.pop(0) if args and not args[0].startswith("--") else None
    TABLE = "--table" in args or "--tree" not in args
    while "--tree" in args:
        at = args.index("--tree")
        TREES.append(args[at + 1])
        del args[at:at + 2]
    sys.exit(py_test_report.run_module(sys.modules[__name__], report, "TimeFactor"))
