#!/usr/bin/env python3
"""The closing line of a test run (tools/test_summary.py) over small trees of reports: a failed
case whose message carries a window title in code page 932 (as the Windows tests write it) is
counted and named, not taken for a program without a report; a report cut short still counts as
a failure; whatever keeps the count from being whole (CTest's own report missing or unreadable, a
test CTest could not start, a program that passed without its report, counts that disagree, a fuzz
harness without a readable result) fails the run and is named; a report that mixes UTF-8 and code
page 932 prints each text as it was written. Writes its own cases as a GoogleTest report to the
path given, so the run counts them."""
import io
import os
import sys
import tempfile
import time
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import py_test_report  # noqa: E402
import test_summary  # noqa: E402

# A report as GoogleTest writes it under Wine: the message carries the editor's window titles in
# code page 932.
TITLE = "[コモン]キャラパレット"
CP932_REPORT = (
    b'<?xml version="1.0" encoding="UTF-8"?>\n'
    b'<testsuites tests="3" failures="1" errors="0" name="AllTests">\n'
    b'  <testsuite name="UserInput" tests="3" failures="1" errors="0">\n'
    b'    <testcase name="AltAndTheMenuLettersRunTheChosenItemOnly" status="run" result="completed" '
    b'classname="UserInput" />\n'
    b'    <testcase name="TheItemEffectChooserTakesEnter" status="run" result="completed" classname="UserInput">\n'
    b'      <failure message="user_input_test.cpp:312&#x0A;no window &quot;' + "キャラデータ".encode("cp932") +
    b'&quot; within 20000 ms; in front: &quot;' + TITLE.encode("cp932") + b'&quot;" type=""><![CDATA['
    b'user_input_test.cpp:312\nno window "' + "キャラデータ".encode("cp932") + b'" within 20000 ms]]></failure>\n'
    b'    </testcase>\n'
    b'    <testcase name="UpAndDownStepTheSpinFields" status="run" result="skipped" classname="UserInput">\n'
    b'      <skipped message="" />\n'
    b'    </testcase>\n'
    b'  </testsuite>\n'
    b'</testsuites>\n')

UTF8_REPORT = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<testsuites tests="2" failures="0" errors="0" name="AllTests">\n'
    '  <testsuite name="Record" tests="2" failures="0" errors="0">\n'
    '    <testcase name="A" status="run" result="completed" classname="Record" />\n'
    '    <testcase name="Bは日本語" status="run" result="completed" classname="Record" />\n'
    '  </testsuite>\n'
    '</testsuites>\n').encode("utf-8")


def ctest_report(failed_programs, passed_programs):
    cases = "".join(f'<testcase name="{n}" time="3"><failure message="Failed"/></testcase>' for n in failed_programs)
    cases += "".join(f'<testcase name="{n}" time="2"/>' for n in passed_programs)
    return f'<?xml version="1.0" encoding="UTF-8"?><testsuite>{cases}</testsuite>'.encode("utf-8")


# Where a case wants a file that cannot be read: a folder stands in its place.
FOLDER = object()


class Tree:
    """One build tree of a case: CTest's report (bytes, None for none, FOLDER; written well before
    the other reports where stale), the GoogleTest reports by program and, where CTest's
    test list is part of the case, each listed test with whether its command writes a report of
    its own and its time-out (or the list's text)."""

    def __init__(self, ctest, reports=None, tests=None, stale=False):
        self.ctest, self.reports, self.tests, self.stale = ctest, reports or {}, tests, stale


def _write(path, data):
    if data is FOLDER:
        os.makedirs(path)
    elif data is not None:
        with open(path, "wb") as f:
            f.write(data)


def _write_test_list(build, tests):
    """A CTestTestfile.cmake, so that CTest lists the tests as it lists a real tree's (a text: the
    file as it stands, or a function of the tree's folder that gives it)."""
    text = tests(build) if callable(tests) else tests
    if not isinstance(text, str):
        lines = []
        for name, (writes_report, timeout) in tests.items():
            args = [sys.executable, "-c", "pass"]
            if writes_report:
                args.append(f"--gtest_output=xml:{build}/test-reports/{name}.xml")
            lines.append(f"add_test([=[{name}]=] " + " ".join(f'"{a}"' for a in args) + ")")
            lines.append(f'set_tests_properties([=[{name}]=] PROPERTIES TIMEOUT "{timeout}")')
        text = "\n".join(lines) + "\n"
    _write(os.path.join(build, "CTestTestfile.cmake"), text.encode("utf-8"))


def summarize(trees, fuzz, factor=None):
    """Lays out the build trees ({folder: Tree}) and the fuzz results ({harness: (result bytes,
    None or FOLDER; whether it left a log)}, None for no fuzz folder) in a folder of their own and
    runs the summary over them, with the time factor `factor` ((factor, how it was measured), or
    none, whatever the run of these tests has). Returns its exit, its output and the folders by
    name."""
    saved = {key: os.environ.pop(key) for key in ("VX_TIME_FACTOR", "VX_TIME_FACTOR_HOW") if key in os.environ}
    if factor:
        os.environ["VX_TIME_FACTOR"], os.environ["VX_TIME_FACTOR_HOW"] = factor
    try:
        return _summarize(trees, fuzz)
    finally:
        for key in ("VX_TIME_FACTOR", "VX_TIME_FACTOR_HOW"):
            os.environ.pop(key, None)
        os.environ.update(saved)


def _summarize(trees, fuzz):
    with tempfile.TemporaryDirectory() as root:
        places = {name: os.path.join(root, name) for name in list(trees) + ["logs"]}
        for name, tree in trees.items():
            build = places[name]
            os.makedirs(os.path.join(build, "test-reports"))
            for program, data in tree.reports.items():
                _write(os.path.join(build, "test-reports", program + ".xml"), data)
            _write(os.path.join(build, "ctest.xml"), tree.ctest)
            if tree.stale:
                earlier = time.time() - 2 * test_summary.STALE_MARGIN
                os.utime(os.path.join(build, "ctest.xml"), (earlier, earlier))
            if tree.tests is not None:
                _write_test_list(build, tree.tests)
        if fuzz is not None:
            os.makedirs(places["logs"])
            for harness, (result, log) in fuzz.items():
                _write(os.path.join(places["logs"], harness + ".result"), result)
                if log:
                    _write(os.path.join(places["logs"], harness + ".log"), b"Done 100 runs in 60 second(s)\n")
        out = io.StringIO()
        with redirect_stdout(out):
            status = test_summary.main([places[name] for name in trees] + [places["logs"]])
        return status, out.getvalue(), places


def _attr(data):
    return data.replace(b"&", b"&amp;").replace(b"<", b"&lt;").replace(b'"', b"&quot;").replace(b"\n", b"&#x0A;")


def gtest_report(*cases, tests=None, failures=None):
    """A report as GoogleTest writes it, of cases (suite, name, outcome, message bytes) whose
    outcome is "ok", "failed", "skipped" or "disabled" (a case without a name: a failure outside
    every case, which GoogleTest writes without a class); its head counts the cases and failures
    given, or the true ones."""
    suites = {}
    for suite, name, outcome, message in cases:
        suites.setdefault(suite, []).append((name, outcome, message))
    failed = sum(1 for case in cases if case[2] == "failed")
    out = [b'<?xml version="1.0" encoding="UTF-8"?>\n',
           b'<testsuites tests="%d" failures="%d" disabled="0" errors="0" name="AllTests">\n' %
           (len(cases) if tests is None else tests, failed if failures is None else failures)]
    for suite, members in suites.items():
        out.append(b'  <testsuite name="%s" tests="%d">\n' % (suite.encode(), len(members)))
        for name, outcome, message in members:
            head = b'    <testcase name="%s" status="%s" result="%s" classname="%s"' % (
                name.encode(), b"notrun" if outcome == "disabled" else b"run",
                {"ok": b"completed", "failed": b"completed", "skipped": b"skipped", "disabled": b"suppressed"}[outcome],
                suite.encode() if name else b"")
            if outcome == "failed":
                out.append(head + b'>\n      <failure message="' + _attr(message) + b'" type=""><![CDATA[' + message +
                           b"]]></failure>\n    </testcase>\n")
            elif outcome == "skipped":
                out.append(head + b'>\n      <skipped message=""/>\n    </testcase>\n')
            else:
                out.append(head + b" />\n")
        out.append(b"  </testsuite>\n")
    out.append(b"</testsuites>\n")
    return b"".join(out)


def ctest_xml(*tests, count=None, failures=None):
    """CTest's JUnit report as CTest writes it, of tests (name, status, seconds): "run", "fail",
    "disabled", or "notrun:<why>" as CTest gives it (a missing program, a failed fixture, a skip
    by return code); its head counts the tests and failures given, or the true ones."""
    cases = []
    for name, status, seconds in tests:
        why = ""
        if status.startswith("notrun:"):
            status, why = status.split(":", 1)
        case = f'\t<testcase name="{name}" classname="{name}" time="{seconds}" status="{status}">\n'
        if status == "fail":
            case += '\t\t<failure message=""/>\n'
        elif status == "notrun":
            case += f'\t\t<skipped message="{why}"/>\n'
        cases.append(case + "\t\t<system-out></system-out>\n\t</testcase>\n")
    failed = sum(1 for t in tests if t[1] == "fail")
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)"\n'
            f'\ttests="{len(tests) if count is None else count}"\n'
            f'\tfailures="{failed if failures is None else failures}"\n\tdisabled="0"\n\tskipped="0"\n\thostname=""\n'
            '\ttime="4"\n\ttimestamp="2026-12-14T19:25:58"\n\t>\n')
    return (head + "".join(cases) + "</testsuite>\n").encode("utf-8")


RECORD = gtest_report(("Record", "Reads", "ok", b""), ("Record", "Writes", "ok", b""))
RECORD_RUN = ("record_tests", "run", 2)


class TestSummary(unittest.TestCase):
    def run_summary(self, reports, ctest, fuzz=()):
        fuzz_results = {f"h{i}": (result.encode(), False) for i, result in enumerate(fuzz)}
        status, out, _ = summarize({"win": Tree(ctest, reports)}, fuzz_results)
        return status, out

    def test_a_failure_in_code_page_932_is_counted_and_named(self):
        status, out = self.run_summary({"user_input_tests": CP932_REPORT, "record_tests": UTF8_REPORT},
                                       ctest_report(["user_input_tests"], ["record_tests"]), ["ok"])
        self.assertEqual(status, 1)
        self.assertIn("Summary: 4 passed, 1 failed, 1 skipped", out)
        self.assertIn("failed: UserInput.TheItemEffectChooserTakesEnter (user_input_tests)", out)
        self.assertIn("キャラデータ", out)  # the message reads as it was meant
        self.assertNotIn("no report", out)
        self.assertNotIn("every case passed", out)

    def test_the_report_reads_whole(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "r.xml")
            with open(path, "wb") as f:
                f.write(CP932_REPORT)
            root_node = test_summary.read_report(path)
        failure = root_node.find(".//failure")
        self.assertIn(TITLE, failure.get("message"))
        self.assertIn("キャラデータ", failure.text)

    def test_bytes_of_no_code_page_and_mixed_texts_still_read(self):
        mixed = CP932_REPORT.replace(b"within 20000 ms]]>", "（ＵＴＦ−８） \x01".encode("utf-8") + b"\xff\x80]]>")
        status, out = self.run_summary({"user_input_tests": mixed}, ctest_report(["user_input_tests"], []))
        self.assertIn("Summary: 1 passed, 1 failed, 1 skipped", out)
        self.assertIn("failed: UserInput.TheItemEffectChooserTakesEnter", out)

    def test_a_report_cut_short_counts_as_a_failure(self):
        status, out = self.run_summary({"user_input_tests": CP932_REPORT[:400]}, ctest_report(["user_input_tests"], []))
        self.assertEqual(status, 1)
        self.assertIn("Summary: 0 passed, 1 failed", out)
        self.assertIn("report cut short", out)
        self.assertNotIn("every case passed", out)

    def test_a_program_without_a_report_and_one_that_failed_after_its_cases(self):
        status, out = self.run_summary({"record_tests": UTF8_REPORT},
                                       ctest_report(["crashed_tests", "record_tests"], []), ["ok", "crash"])
        self.assertEqual(status, 1)
        self.assertIn("Summary: 3 passed, 3 failed", out)
        self.assertIn("no report (crashed or timed out): crashed_tests", out)
        self.assertIn("every case passed but the program failed (timed out or ended badly): record_tests", out)

    def test_all_passed(self):
        status, out = self.run_summary({"record_tests": UTF8_REPORT}, ctest_report([], ["record_tests"]), ["ok"])
        self.assertEqual(status, 0)
        self.assertTrue(out.rstrip().endswith("Summary: 3 passed, 0 failed"), out)


FUZZ_OK = {"fuzz_stage_file": (b"ok\n", True)}
TIMES = ("slowest ", "near its time-out: ")


class SummaryTable(unittest.TestCase):
    """Runs rows (label, trees, fuzz results, exit, lines): every line printed but the timing
    lines, in order, and the exit."""

    def check_rows(self, rows):
        for label, trees, fuzz, status, lines in rows:
            with self.subTest(label):
                got_status, out, places = summarize(trees, fuzz)
                printed = [line for line in out.splitlines() if not line.startswith(TIMES)]
                self.assertEqual(printed, [line.format(**places) for line in lines], out)
                self.assertEqual(got_status, status, out)


class TestTheCountIsWhole(SummaryTable):
    def test_an_unreadable_or_missing_ctest_report_fails_the_run(self):
        cut = ctest_xml(RECORD_RUN)
        rows = [(f"CTest's report {what}", {"win": Tree(data, {"record_tests": RECORD})}, FUZZ_OK, 1,
                 [line, "Summary: 3 passed, 1 failed"]) for what, data, line in [
            ("empty", b"", "the CTest report could not be read (empty): {win}/ctest.xml"),
            ("cut short", cut[:len(cut) // 2],
             "the CTest report could not be read (cut short or not XML): {win}/ctest.xml"),
            ("not XML", b"*** stack smashing detected ***\n",
             "the CTest report could not be read (cut short or not XML): {win}/ctest.xml"),
            ("declaring an encoding that does not exist", cut.replace(b'encoding="UTF-8"', b'encoding="UTF.8"'),
             "the CTest report could not be read (cut short or not XML): {win}/ctest.xml"),
            ("a folder", FOLDER, "the CTest report could not be read (Is a directory): {win}/ctest.xml"),
            ("missing", None, "no CTest report (CTest did not run or did not finish): {win}/ctest.xml"),
        ]]
        rows.append(("CTest's report left by an earlier run",
                     {"win": Tree(ctest_xml(RECORD_RUN), {"record_tests": RECORD}, stale=True)}, FUZZ_OK, 1,
                     ["the CTest report is older than the test reports (left by an earlier run?): {win}/ctest.xml",
                      "Summary: 3 passed, 1 failed"]))
        rows.append(("the second tree's CTest report missing",
                     {"native": Tree(ctest_xml(RECORD_RUN), {"record_tests": RECORD}), "win": Tree(None)}, FUZZ_OK, 1,
                     ["no CTest report (CTest did not run or did not finish): {win}/ctest.xml",
                      "Summary: 3 passed, 1 failed"]))
        self.check_rows(rows)

    def test_what_ctest_did_not_run_and_counts_that_disagree(self):
        draws = ("Font", "Draws", "ok", b"")
        self.check_rows([(label, {"win": Tree(ctest_xml(("font_tests", status, 1)), {"font_tests": report})},
                          FUZZ_OK, 1,
                          [f"the report holds 1 of the {cases} cases and 0 of the {failures} failures it counts: "
                           "{win}/test-reports/font_tests.xml", "Summary: 2 passed, 1 failed"])
                         for label, status, report, cases, failures in [
            ("a report counts a case more than it holds, CTest passed it", "run", gtest_report(draws, tests=2), 2, 0),
            ("a report counts a failure it does not hold, CTest passed it", "run", gtest_report(draws, failures=1),
             1, 1),
            ("the same, CTest failed it: one failure, not two", "fail", gtest_report(draws, failures=1), 1, 1),
        ]])
        self.check_rows([
            ("CTest could not start a program, skipped one and had one disabled",
             {"win": Tree(ctest_xml(RECORD_RUN, ("gone_tests", "notrun:Unable to find executable", 0),
                                    ("sound_tests", "notrun:Fixture dependency failed", 0),
                                    ("optional_tests", "notrun:SKIP_RETURN_CODE=77", 0.5),
                                    ("off_tests", "disabled", 0)),
                          {"record_tests": RECORD})}, FUZZ_OK, 1,
             ["CTest could not run it (Unable to find executable): gone_tests",
              "CTest could not run it (Fixture dependency failed): sound_tests",
              "Summary: 3 passed, 2 failed, 2 skipped"]),
            ("CTest's report counts one test more than it holds",
             {"win": Tree(ctest_xml(RECORD_RUN, count=2), {"record_tests": RECORD})}, FUZZ_OK, 1,
             ["the CTest report holds 1 of the 2 tests and 0 of the 0 failures it counts: {win}/ctest.xml",
              "Summary: 3 passed, 1 failed"]),
            ("CTest's report counts a failure it does not hold",
             {"win": Tree(ctest_xml(RECORD_RUN, failures=1), {"record_tests": RECORD})}, FUZZ_OK, 1,
             ["the CTest report holds 1 of the 1 tests and 0 of the 1 failures it counts: {win}/ctest.xml",
              "Summary: 3 passed, 1 failed"]),
            ("a report that cannot be opened",
             {"win": Tree(ctest_xml(("font_tests", "run", 1)), {"font_tests": FOLDER})}, FUZZ_OK, 1,
             ["report could not be read (Is a directory): {win}/test-reports/font_tests.xml",
              "Summary: 1 passed, 1 failed"]),
            ("a disabled case is skipped, not passed",
             {"win": Tree(ctest_xml(RECORD_RUN), {"record_tests": gtest_report(
                 ("Record", "Reads", "ok", b""), ("Record", "DISABLED_Writes", "disabled", b""))})}, FUZZ_OK, 0,
             ["Summary: 2 passed, 0 failed, 1 skipped"]),
            ("a failure outside every case is named by its suite",
             {"win": Tree(ctest_xml(("record_tests", "fail", 2)), {"record_tests": gtest_report(
                 ("Record", "Reads", "ok", b""), ("NonTestSuiteFailure", "", "failed", b"env.cpp:2\nFailed"))})},
             FUZZ_OK, 1,
             ["failed: NonTestSuiteFailure (record_tests): env.cpp:2: Failed", "Summary: 2 passed, 1 failed"]),
        ])

    def test_the_programs_ctest_lists_each_leave_their_report(self):
        listed = {"record_tests": (True, 300), "font_tests": (True, 300), "sound_media": (False, 60)}
        runs = (RECORD_RUN, ("font_tests", "run", 1), ("sound_media", "run", 1))
        font = gtest_report(("Font", "Draws", "ok", b""))
        self.check_rows([
            ("every listed program left its report; a fixture script writes none",
             {"win": Tree(ctest_xml(*runs), {"record_tests": RECORD, "font_tests": font}, listed)}, FUZZ_OK, 0,
             ["Summary: 4 passed, 0 failed"]),
            ("a program that passed without its report (it ended before writing it)",
             {"win": Tree(ctest_xml(*runs), {"record_tests": RECORD}, listed)}, FUZZ_OK, 1,
             ["CTest passed it but it left no report (it ended before writing it?): font_tests",
              "Summary: 3 passed, 1 failed"]),
            ("a listed test CTest's report does not hold",
             {"win": Tree(ctest_xml(*runs), {"record_tests": RECORD, "font_tests": font},
                          dict(listed, late_tests=(True, 300)))}, FUZZ_OK, 1,
             ["listed by CTest but not in its report (never run?): late_tests", "Summary: 4 passed, 1 failed"]),
            ("a test list CTest cannot read",
             {"win": Tree(ctest_xml(*runs), {"record_tests": RECORD, "font_tests": font}, 'add_test(x "a" ')},
             FUZZ_OK, 1,
             ["CTest could not list the tests of {win}: CMake Error at CTestTestfile.cmake:1: Parse error.  "
              "Function missing ending \")\".  End of file reached.", "Summary: 4 passed, 1 failed"]),
        ])

    def test_every_fuzz_harness_leaves_a_readable_result(self):
        whole = {"win": Tree(ctest_xml(RECORD_RUN), {"record_tests": RECORD})}
        self.check_rows([(label, whole, fuzz, 1, [line, f"Summary: {passed} passed, 1 failed"])
                         for label, fuzz, passed, line in [
            ("no fuzz results at all", None, 2, "no fuzz results (the fuzzing did not run?): {logs}"),
            ("a harness that ran and left no result", dict(FUZZ_OK, fuzz_stage=(None, True)), 3,
             "fuzzing left no result: fuzz_stage ({logs}/fuzz_stage.log)"),
            ("a harness that failed is named", dict(FUZZ_OK, fuzz_stage=(b"failed\n", True)), 3,
             "fuzzing failed: fuzz_stage ({logs}/fuzz_stage.log)"),
            ("a result that cannot be opened", dict(FUZZ_OK, fuzz_stage=(FOLDER, True)), 3,
             "fuzz result could not be read (Is a directory): {logs}/fuzz_stage.result"),
            ("a result of bytes that are no text", dict(FUZZ_OK, fuzz_stage=(b"\xff\xfeok", True)), 3,
             "fuzzing failed: fuzz_stage ({logs}/fuzz_stage.log)"),
            ("an empty result", dict(FUZZ_OK, fuzz_stage=(b"", True)), 3,
             "fuzzing failed: fuzz_stage ({logs}/fuzz_stage.log)"),
            ("the harnesses did not build", {"build": (b"failed\n", False)}, 2,
             "fuzzing failed: build ({logs}/build.result)"),
        ]])

    def test_the_slowest_tests_and_those_near_their_time_out(self):
        status, out, places = summarize({"win": Tree(
            ctest_xml(("quick_tests", "run", 2), ("slow_tests", "run", 9.2)),
            {"quick_tests": RECORD, "slow_tests": RECORD}, {"quick_tests": (True, 300), "slow_tests": (True, 10)})},
            FUZZ_OK)
        self.assertEqual(out.splitlines(), ["slowest win tests: slow_tests 9 s, quick_tests 2 s",
                                            "near its time-out: slow_tests took 9 s of its 10 s",
                                            "Summary: 5 passed, 0 failed"])
        self.assertEqual(status, 0)

    def test_the_time_factor_grows_each_time_out_and_is_named(self):
        # The tree's tests get their time-outs as the build's test folders do: through the include
        # file that grows them by the run's factor when CTest reads the list.
        limits = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "VxTimeFactor.cmake")
        def test_list(build):
            return "\n".join([f'add_test([=[{name}]=] "{sys.executable}" "-c" "pass" '
                              f'"--gtest_output=xml:{build}/test-reports/{name}.xml")' for name in ("quick_tests", "slow_tests")] +
                             [f'include("{limits}")', "vx_scaled_timeout(quick_tests 300)",
                              "vx_scaled_timeout(slow_tests 15)"]) + "\n"
        runs = ctest_xml(("quick_tests", "run", 2), ("slow_tests", "run", 9.2))
        reports = {"quick_tests": RECORD, "slow_tests": RECORD}
        for factor, near in [
            (None, ["near its time-out: slow_tests took 9 s of its 15 s"]),
            (("1", "measured"), ["near its time-out: slow_tests took 9 s of its 15 s",
                                 "time factor: 1 (measured): every wait's upper bound and every time-out grown by it"]),
            # 15 s grown by 1.5 is 22.5 s, rounded up: 9 s is no longer past its half.
            (("1.5", "2 copies of a fixed work side by side took 750 ms"),
             ["time factor: 1.5 (2 copies of a fixed work side by side took 750 ms): every wait's upper bound and "
              "every time-out grown by it"]),
        ]:
            with self.subTest(factor=factor):
                status, out, places = summarize({"win": Tree(runs, reports, test_list)}, FUZZ_OK, factor)
                self.assertEqual(out.splitlines(), ["slowest win tests: slow_tests 9 s, quick_tests 2 s"] + near +
                                 ["Summary: 5 passed, 0 failed"])
                self.assertEqual(status, 0)
        listed = test_summary.test_list  # the time-outs CTest lists under a factor of 2.25
        with tempfile.TemporaryDirectory() as build:
            _write_test_list(build, test_list)
            saved = os.environ.get("VX_TIME_FACTOR")
            os.environ["VX_TIME_FACTOR"] = "2.25"
            try:
                tests = listed(build)
            finally:
                os.environ.pop("VX_TIME_FACTOR")
                if saved is not None:
                    os.environ["VX_TIME_FACTOR"] = saved
            self.assertEqual({name: t.timeout for name, t in tests.items()}, {"quick_tests": 675, "slow_tests": 34})


class TestMixedTexts(SummaryTable):
    def test_each_run_of_bytes_reads_as_what_it_is(self):
        rows = []
        for label, message, text in [
            ("UTF-8 and code page 932 in one message (the whole report would read as code page 932)",
             "フォントが".encode("utf-8") + "保存確認".encode("cp932") + "と違う".encode("utf-8"), "フォントが保存確認と違う"),
            ("half-width katakana of code page 932 before a UTF-8 letter",
             "ｷｬﾗ".encode("cp932") + "é".encode("utf-8") + "ｱ".encode("cp932"), "ｷｬﾗéｱ"),
            ("a title of code page 932 alone", "[保存確認]".encode("cp932"), "[保存確認]"),
            # The lead bytes from 0xE0 on, some with an ASCII second byte: 漾 (E0 40), 纊 (ED 40),
            # 黑 (FC 4B), 髙 (FB FC).
            ("characters of the upper lead bytes", b"[\xe0\x40\xed\x40 \xfc\x4b\xfb\xfc]", "[漾纊 黑髙]"),
            # The ends of the lower lead bytes, 0x81 and 0x9F, each with an ASCII and a high second
            # byte: ＋ (81 7B), ○ (81 9B), 檗 (9F 40), 滌 (9F FC).
            ("characters of the first and last lower lead bytes", b"[\x81\x7b\x81\x9b \x9f\x40\x9f\xfc]",
             "[＋○ 檗滌]"),
            ("bytes of neither", b"\xff\x80\xfd \x95 end", "\\xff\\x80\\xfd \\x95 end"),
        ]:
            report = gtest_report(("Font", "CaptionFont", "failed", b"font_test.cpp:41\n" + message),
                                  ("Font", "Sizes", "ok", b""))
            rows.append((label, {"win": Tree(ctest_xml(("font_tests", "fail", 1)), {"font_tests": report})}, FUZZ_OK,
                         1, [f"failed: Font.CaptionFont (font_tests): font_test.cpp:41: {text}",
                             "Summary: 2 passed, 1 failed"]))
        self.check_rows(rows)


if __name__ == "__main__":
    sys.exit(py_test_report.run_module(sys.modules[__name__], sys.argv[1] if len(sys.argv) > 1 else None))
