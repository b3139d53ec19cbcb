#!/usr/bin/env python3
"""Adds up a test run for its closing line: the cases of every GoogleTest report (test-reports/ of
each build tree), the tests CTest ran there (its JUnit report ctest.xml) and every fuzz run (the
.result files of the fuzz log folder, the last argument).

Whatever keeps the sum from being whole counts as one failure and is named, so that the closing
line never says less than happened: a test program that left no report (it crashed or hung), or
that CTest failed although its report shows no failed case (it timed out or ended badly after its
cases); a test CTest could not start (its program missing, a fixture it needs failed); a program
CTest passed whose report is missing (it ended early, with success, before writing it); a report
or CTest's own report that is missing, empty, cut short, unreadable, left by an earlier run or
holds fewer tests or failures than it counts; a test CTest lists but did not report; a fuzz harness that failed or left
no readable result.
Names the slowest programs, every program that used more than half of its time-out, every failed
case and every such failure, the machine's time factor of the run (VX_TIME_FACTOR), then prints the
closing line; exits with 1 when anything failed.

A report says it is UTF-8, but a failure message may carry texts of the Windows programs in their
own code page (932: window titles, box texts) next to the UTF-8 texts of the tests themselves:
such a report is read run by run, the valid UTF-8 sequences as UTF-8 and the other bytes as code
page 932 (or written as \\xNN where they are neither)."""
import codecs
import glob
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def _is_cp932_lead(byte):
    """The first byte of a double-byte character of code page 932."""
    return 0x81 <= byte <= 0x9F or 0xE0 <= byte <= 0xFC


def _as_cp932(error):
    """Decoding error handler: where UTF-8 fails, one character of code page 932 (two bytes from a
    lead byte, else one), after which the decoding goes on as UTF-8; a byte that is no printable
    character of either is written as \\xNN."""
    if not isinstance(error, UnicodeDecodeError):
        raise error
    data, start = error.object, error.start
    for length in ((2, 1) if _is_cp932_lead(data[start]) else (1,)):
        try:
            text = data[start:start + length].decode("cp932")
        except UnicodeDecodeError:
            continue
        if text.isprintable():
            return text, start + length
    return f"\\x{data[start]:02x}", start + 1


codecs.register_error("vx_cp932", _as_cp932)

# The characters XML 1.0 does not allow, even written as references.
_NOT_XML = re.compile("[^\t\n\r\u0020-\ud7ff\ue000-\ufffd\U00010000-\U0010ffff]")


def read_report(path):
    """The root element of an XML report; a report that is no well-formed UTF-8 XML is read again
    with each run of bytes that is no UTF-8 taken as code page 932 and the characters XML does not
    allow written as \\xNN. Raises ET.ParseError when it is no XML even so (empty, cut short by a
    crash) and OSError when it cannot be read."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return ET.fromstring(data)
    except (ET.ParseError, ValueError, LookupError):
        pass
    text = data.decode("utf-8", errors="vx_cp932")
    text = _NOT_XML.sub(lambda m: f"\\x{ord(m.group()):02x}", text)
    try:
        return ET.fromstring(text.encode("utf-8"))
    except (ValueError, LookupError) as error:  # a declared encoding the parser does not know or take
        raise ET.ParseError(f"{path}: {error}") from error


def _why_unreadable(path, error):
    """Why a report could not be read, in a few words."""
    if isinstance(error, OSError):
        return error.strerror or str(error)
    try:
        if os.path.getsize(path) == 0:
            return "empty"
    except OSError:
        pass
    return "cut short or not XML"


def _count(value):
    """A count of a report's head; 0 where it has none."""
    try:
        return int(value)
    except (TypeError, ValueError):
        return 0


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


class Tally:
    """The counts of a run, its failed cases and every other failure, each named by one line."""

    def __init__(self):
        self.passed = self.failed = self.skipped = 0
        self.cases_failed = []
        self.problems = []

    def problem(self, line):
        self.failed += 1
        self.problems.append(line)


def add_cases(tally, program, root, path):
    """Counts the cases of one GoogleTest report; True when it shows a failure: a failed case, or
    fewer cases or failures than its head counts."""
    suites = {case: suite for suite in root.iter() for case in suite.findall("testcase")}
    cases = failures = 0
    for case in root.iter("testcase"):
        cases += 1
        if case.find("failure") is not None or case.find("error") is not None:
            failures += 1
            # A failure outside every case (in a global set-up) has no name but its suite's.
            name = f"{case.get('classname', '')}.{case.get('name', '')}".strip(".")
            if not name and case in suites:
                name = suites[case].get("name", "")
            tally.failed += 1
            tally.cases_failed.append((program, name, failure_text(case)))
        elif (case.get("result") in ("skipped", "suppressed") or case.get("status") == "notrun"
              or case.find("skipped") is not None):
            tally.skipped += 1
        else:
            tally.passed += 1
    counted = _count(root.get("tests"))
    counted_failures = _count(root.get("failures")) + _count(root.get("errors"))
    if cases < counted or failures < counted_failures:
        tally.problem(f"the report holds {cases} of the {counted} cases and {failures} of the {counted_failures} "
                      f"failures it counts: {path}")
        return True
    return failures > 0


def add_reports(tally, build):
    """Counts the cases of every GoogleTest report of a tree; returns each program that left a
    report with whether it shows a failure, and when the newest report was written."""
    reports = {}
    newest = None
    for path in sorted(glob.glob(os.path.join(build, "test-reports", "*.xml"))):
        program = os.path.splitext(os.path.basename(path))[0]
        reports[program] = True
        try:
            newest = max(newest or 0.0, os.path.getmtime(path))
        except OSError:
            pass
        try:
            root = read_report(path)
        except ET.ParseError:
            tally.problem(f"report cut short or not XML (the program crashed while writing it?): {path}")
            continue
        except OSError as error:
            tally.problem(f"report could not be read ({_why_unreadable(path, error)}): {path}")
            continue
        reports[program] = add_cases(tally, program, root, path)
    return reports, newest


class ListedTest:
    """A test as CTest lists it: its time-out, and whether its command writes a report of its own
    (test-reports/<name>.xml)."""

    def __init__(self, timeout, writes_report):
        self.timeout, self.writes_report = timeout, writes_report


def test_list(build):
    """Each test CTest has registered in a tree, by name; None where the tree registers none (no
    CTestTestfile.cmake). Raises RuntimeError where CTest cannot list them."""
    if not os.path.isfile(os.path.join(build, "CTestTestfile.cmake")):
        return None
    try:
        out = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True,
                             encoding="utf-8", errors="replace", check=True).stdout
        tests = {}
        for test in json.loads(out).get("tests", []):
            name = test.get("name", "")
            timeout = None
            for prop in test.get("properties", []):
                if prop.get("name") == "TIMEOUT":
                    timeout = float(prop["value"])
            # The report is named by the test, in the form of the build's platform (Z:/... under Wine).
            own_report = re.compile(r"(^|[/\\:=])" + re.escape(name) + r"\.xml$")
            tests[name] = ListedTest(timeout, any(own_report.search(arg) for arg in test.get("command") or []))
    except subprocess.CalledProcessError as error:
        said = " ".join(line.strip() for line in (error.stderr or "").splitlines() if line.strip())
        raise RuntimeError(said[:200] or str(error)) from error
    except (OSError, ValueError, TypeError, KeyError, AttributeError) as error:
        raise RuntimeError(str(error)) from error
    return tests


def ctest_outcome(case):
    """What CTest made of a test of its JUnit report: "passed", "failed", "skipped" or "not run",
    and why. CTest counts a test it could not start (its program missing, a fixture it needs
    failed) as failed, and one skipped by its return code or output, or disabled, as not failed."""
    status = case.get("status")
    if case.find("failure") is not None or status == "fail":
        return "failed", ""
    if status == "disabled":
        return "skipped", ""
    skipped = case.find("skipped")
    if status == "notrun" or skipped is not None:
        why = skipped.get("message", "") if skipped is not None else ""
        if why.startswith("SKIP_") or why == "Disabled":
            return "skipped", why
        return "not run", why
    return "passed", ""


# Seconds by which CTest's report may be older than the newest report of its tree.
STALE_MARGIN = 60


def add_ctest(tally, build, reports, newest, tests):
    """Checks CTest's report of a tree against the GoogleTest reports (the newest written at
    newest) and CTest's test list; returns its root element, or None where there is no readable
    one of this run."""
    path = os.path.join(build, "ctest.xml")
    if not os.path.lexists(path):
        tally.problem(f"no CTest report (CTest did not run or did not finish): {path}")
        return None
    # CTest writes its report once every program has written its own: one older than theirs was
    # left by an earlier run, and this run's CTest wrote none. The margin allows for file times
    # and for trees laid out in another order; runs lie minutes apart.
    try:
        stale = newest is not None and os.path.getmtime(path) < newest - STALE_MARGIN
    except OSError:
        stale = False
    if stale:
        tally.problem(f"the CTest report is older than the test reports (left by an earlier run?): {path}")
        return None
    try:
        root = read_report(path)
    except (ET.ParseError, OSError) as error:
        tally.problem(f"the CTest report could not be read ({_why_unreadable(path, error)}): {path}")
        return None
    cases = list(root.iter("testcase"))
    failures = 0
    for case in cases:
        name = case.get("name", "")
        outcome, why = ctest_outcome(case)
        if outcome == "failed":
            failures += 1
            if name not in reports:
                tally.problem(f"no report (crashed or timed out): {name}")
            elif not reports[name]:
                tally.problem(f"every case passed but the program failed (timed out or ended badly): {name}")
        elif outcome == "not run":
            tally.problem(f"CTest could not run it ({why or 'no reason given'}): {name}")
        elif outcome == "skipped":
            if name not in reports:
                tally.skipped += 1
        elif tests and name in tests and tests[name].writes_report and name not in reports:
            tally.problem(f"CTest passed it but it left no report (it ended before writing it?): {name}")
    counted, counted_failures = _count(root.get("tests")), _count(root.get("failures"))
    if len(cases) < counted or failures < counted_failures:
        tally.problem(f"the CTest report holds {len(cases)} of the {counted} tests and {failures} of the "
                      f"{counted_failures} failures it counts: {path}")
    ran = {case.get("name", "") for case in cases}
    for name in tests or {}:
        if name not in ran:
            tally.problem(f"listed by CTest but not in its report (never run?): {name}")
    return root


def add_fuzz_results(tally, logs):
    """Counts each fuzz harness's result: "ok" passed; anything else, no result beside a log, or
    a result that cannot be read failed."""
    if not os.path.isdir(logs):
        tally.problem(f"no fuzz results (the fuzzing did not run?): {logs}")
        return
    results = {os.path.basename(p)[:-len(".result")]: p for p in glob.glob(os.path.join(logs, "*.result"))}
    runs = {os.path.basename(p)[:-len(".log")]: p for p in glob.glob(os.path.join(logs, "*.log"))}
    for harness in sorted(set(results) | set(runs)):
        path = results.get(harness)
        if path is None:
            tally.problem(f"fuzzing left no result: {harness} ({runs[harness]})")
            continue
        try:
            with open(path, "rb") as f:
                result = f.read(4096)
        except OSError as error:
            tally.problem(f"fuzz result could not be read ({_why_unreadable(path, error)}): {path}")
            continue
        if result.strip() == b"ok":
            tally.passed += 1
        else:
            tally.problem(f"fuzzing failed: {harness} ({runs.get(harness, path)})")


def report_times(build, root, tests):
    """Prints the five slowest tests of a tree and every test that took more than half of its
    time-out: the ones that fail first on a slower or busier machine."""
    times = []
    for case in root.iter("testcase"):
        try:
            seconds = float(case.get("time", 0))
        except ValueError:
            seconds = 0.0
        times.append((seconds, case.get("name", "")))
    times.sort(reverse=True)
    tree = os.path.basename(os.path.normpath(build))
    print(f"slowest {tree} tests: " + ", ".join(f"{name} {t:.0f} s" for t, name in times[:5]))
    for t, name in times:
        limit = tests[name].timeout if tests and name in tests else None
        if limit and t > limit / 2:
            print(f"near its time-out: {name} took {t:.0f} s of its {limit:.0f} s")


def main(args):
    # Failure texts carry Japanese: never let a terminal's encoding end the summary.
    if hasattr(sys.stdout, "reconfigure"):
        sys.stdout.reconfigure(errors="backslashreplace")
    if not args:
        print("usage: test_summary.py <build tree>... <fuzz log folder>")
        return 2
    tally = Tally()
    trees = []
    for build in args[:-1]:
        reports, newest = add_reports(tally, build)
        try:
            tests = test_list(build)
        except RuntimeError as error:
            tests = None
            tally.problem(f"CTest could not list the tests of {build}: {error}")
        trees.append((build, add_ctest(tally, build, reports, newest, tests), tests))
    add_fuzz_results(tally, args[-1])
    for build, root, tests in trees:
        if root is not None:
            report_times(build, root, tests)
    for program, name, text in tally.cases_failed:
        print(f"failed: {name} ({program})" + (f": {text}" if text else ""))
    for line in tally.problems:
        print(line)
    factor = os.environ.get("VX_TIME_FACTOR")
    if factor:
        how = os.environ.get("VX_TIME_FACTOR_HOW")
        print(f"time factor: {factor}" + (f" ({how})" if how else "") + ": every wait's upper bound and every time-out grown by it")
    line = f"Summary: {tally.passed} passed, {tally.failed} failed"
    if tally.skipped:
        line += f", {tally.skipped} skipped"
    print(line)
    return 1 if tally.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
