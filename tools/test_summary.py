#!/usr/bin/env python3
"""Adds up the test cases of every GoogleTest report and of every fuzz run, and counts a test
executable that left no report (it crashed or hung) as failed, and one that CTest failed although
its report shows no failed case (it timed out or ended badly after its cases) as one failure more.
Names the slowest programs and every program that used more than half of its time-out, then
prints the closing line."""
import glob
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def timeouts(build):
    """Each CTest test's time-out in seconds, as CTest itself reports it."""
    try:
        out = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                             text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    limits = {}
    for test in json.loads(out).get("tests", []):
        for prop in test.get("properties", []):
            if prop.get("name") == "TIMEOUT":
                limits[test["name"]] = float(prop["value"])
    return limits


def report_times(build):
    """Prints the five slowest tests of a tree and every test that took more than half of its
    time-out: the ones that fail first on a slower or busier machine."""
    ctest = os.path.join(build, "ctest.xml")
    if not os.path.exists(ctest):
        return
    times = [(float(case.get("time", 0)), case.get("name")) for case in ET.parse(ctest).getroot().iter("testcase")]
    times.sort(reverse=True)
    limits = timeouts(build)
    tree = os.path.basename(os.path.normpath(build))
    print(f"slowest {tree} tests: " + ", ".join(f"{name} {t:.0f} s" for t, name in times[:5]))
    for t, name in times:
        limit = limits.get(name)
        if limit and t > limit / 2:
            print(f"near its time-out: {name} took {t:.0f} s of its {limit:.0f} s")


def main(args):
    passed = failed = skipped = 0
    lost = []
    ended = []
    for build in args[:-1]:
        reported = set()
        failing_reports = set()
        for path in glob.glob(os.path.join(build, "test-reports", "*.xml")):
            reported.add(os.path.splitext(os.path.basename(path))[0])
            try:
                root = ET.parse(path).getroot()
            except ET.ParseError:
                failed += 1
                lost.append(path)
                continue
            for case in root.iter("testcase"):
                if case.find("failure") is not None or case.find("error") is not None:
                    failed += 1
                    failing_reports.add(os.path.splitext(os.path.basename(path))[0])
                elif case.get("result") == "skipped" or case.find("skipped") is not None:
                    skipped += 1
                else:
                    passed += 1
        ctest = os.path.join(build, "ctest.xml")
        if os.path.exists(ctest):
            for case in ET.parse(ctest).getroot().iter("testcase"):
                name = case.get("name")
                if case.find("failure") is None:
                    continue
                if name not in reported:
                    failed += 1
                    lost.append(name)
                elif name not in failing_reports:
                    failed += 1
                    ended.append(name)
    for result in glob.glob(os.path.join(args[-1], "*.result")):
        with open(result) as f:
            if f.read().strip() == "ok":
                passed += 1
            else:
                failed += 1
    for build in args[:-1]:
        report_times(build)
    for name in lost:
        print(f"no report (crashed or timed out): {name}")
    for name in ended:
        print(f"every case passed but the program failed (timed out or ended badly): {name}")
    line = f"Summary: {passed} passed, {failed} failed"
    if skipped:
        line += f", {skipped} skipped"
    print(line)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
