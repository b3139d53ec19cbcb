#!/usr/bin/env python3
"""Adds up the test cases of every GoogleTest report and of every fuzz run, and counts a test
executable that left no report (it crashed or hung) as failed, and one that CTest failed although
its report shows no failed case (it timed out or ended badly after its cases) as one failure more.
Prints the closing line."""
import glob
import os
import sys
import xml.etree.ElementTree as ET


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
