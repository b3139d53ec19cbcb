#!/usr/bin/env python3
"""Adds up the test cases of every GoogleTest report and of every fuzz run, and counts a test
executable that left no report (it crashed or hung) as failed, and one that CTest failed although
its report shows no failed case (it timed out or ended badly after its cases) as one failure more.
Names the slowest programs, every program that used more than half of its time-out and every
failed case, then prints the closing line.

A report says it is UTF-8, but a failure message may carry texts of the Windows programs in their
own code page (932: window titles, box texts), which are no UTF-8: such a report is read with those
bytes taken as code page 932 (or written as \\xNN where they are neither)."""
import codecs
import glob
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def _as_cp932(error):
    """Decoding error handler: a character of code page 932 where UTF-8 fails, else the byte as
    \\xNN."""
    if not isinstance(error, UnicodeDecodeError):
        raise error
    data = error.object
    for length in (2, 1):
        try:
            return data[error.start:error.start + length].decode("cp932"), error.start + length
        except UnicodeDecodeError:
            continue
    return f"\\x{data[error.start]:02x}", error.start + 1


codecs.register_error("vx_cp932", _as_cp932)

# The characters XML 1.0 does not allow, even written as references.
_NOT_XML = re.compile("[^\t\n\r\u0020-\ud7ff\ue000-\ufffd\U00010000-\U0010ffff]")


def read_report(path):
    """The root element of an XML report; a report with bytes that are not UTF-8 is read as code
    page 932 (whole, or where UTF-8 fails). Raises ET.ParseError when it is no XML even so (cut
    short by a crash)."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return ET.fromstring(data)
    except ET.ParseError:
        pass
    try:
        data.decode("utf-8")
        raise ET.ParseError(f"{path}: not well-formed")
    except UnicodeDecodeError:
        pass
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError:
        text = data.decode("utf-8", errors="vx_cp932")
    text = _NOT_XML.sub(lambda m: f"\\x{ord(m.group()):02x}", text)
    return ET.fromstring(text.encode("utf-8"))


def failure_text(case):
    """A failed case's first message on one line (where, then what), shortened."""
    for tag in ("failure", "error"):
        node = case.find(tag)
        if node is not None:
            lines = [line.strip() for line in (node.get("message") or node.text or "").splitlines() if line.strip()]
            text = " ".join(lines)
            if len(lines) > 1 and re.fullmatch(r"\S+:\d+", lines[0]):
                text = lines[0] + ": " + " ".join(lines[1:])
            return text if len(text) <= 300 else text[:297] + "..."
    return ""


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
    try:
        root = read_report(ctest)
    except ET.ParseError:
        return
    times = [(float(case.get("time", 0)), case.get("name")) for case in root.iter("testcase")]
    times.sort(reverse=True)
    limits = timeouts(build)
    tree = os.path.basename(os.path.normpath(build))
    print(f"slowest {tree} tests: " + ", ".join(f"{name} {t:.0f} s" for t, name in times[:5]))
    for t, name in times:
        limit = limits.get(name)
        if limit and t > limit / 2:
            print(f"near its time-out: {name} took {t:.0f} s of its {limit:.0f} s")


def main(args):
    # Failure texts carry Japanese: never let a terminal's encoding end the summary.
    if hasattr(sys.stdout, "reconfigure"):
        sys.stdout.reconfigure(errors="backslashreplace")
    passed = failed = skipped = 0
    lost = []
    ended = []
    unreadable = []
    cases_failed = []
    for build in args[:-1]:
        reported = set()
        failing_reports = set()
        for path in glob.glob(os.path.join(build, "test-reports", "*.xml")):
            program = os.path.splitext(os.path.basename(path))[0]
            reported.add(program)
            try:
                root = read_report(path)
            except ET.ParseError:
                failed += 1
                unreadable.append(path)
                failing_reports.add(program)
                continue
            for case in root.iter("testcase"):
                if case.find("failure") is not None or case.find("error") is not None:
                    failed += 1
                    failing_reports.add(program)
                    name = f"{case.get('classname', '')}.{case.get('name', '')}".strip(".")
                    cases_failed.append((program, name, failure_text(case)))
                elif case.get("result") == "skipped" or case.find("skipped") is not None:
                    skipped += 1
                else:
                    passed += 1
        ctest = os.path.join(build, "ctest.xml")
        try:
            ctest_cases = list(read_report(ctest).iter("testcase")) if os.path.exists(ctest) else []
        except ET.ParseError:
            ctest_cases = []
            print(f"the CTest report could not be read: {ctest}")
        for case in ctest_cases:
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
    for program, name, text in cases_failed:
        print(f"failed: {name} ({program})" + (f": {text}" if text else ""))
    for path in unreadable:
        print(f"report cut short or not XML (the program crashed while writing it?): {path}")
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
