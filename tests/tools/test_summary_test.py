#!/usr/bin/env python3
"""The closing line of a test run (tools/test_summary.py) over small trees of reports: a failed
case whose message carries a window title in code page 932 (as the Windows tests write it) is
counted and named, not taken for a program without a report; a report cut short still counts as
a failure. Writes its own cases as a GoogleTest report to the path given, so the run counts them."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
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


class TestSummary(unittest.TestCase):
    def run_summary(self, reports, ctest, fuzz=()):
        with tempfile.TemporaryDirectory() as root:
            win = os.path.join(root, "win")
            os.makedirs(os.path.join(win, "test-reports"))
            for name, data in reports.items():
                with open(os.path.join(win, "test-reports", name + ".xml"), "wb") as f:
                    f.write(data)
            with open(os.path.join(win, "ctest.xml"), "wb") as f:
                f.write(ctest)
            logs = os.path.join(root, "fuzz-logs")
            os.makedirs(logs)
            for i, result in enumerate(fuzz):
                with open(os.path.join(logs, f"h{i}.result"), "w") as f:
                    f.write(result)
            out = io.StringIO()
            with redirect_stdout(out):
                status = test_summary.main([win, logs])
            return status, out.getvalue()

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


def write_report(path, result):
    """The cases of this run as a GoogleTest report."""
    failed = {test.id(): text for test, text in result.failures + result.errors}
    cases = []
    for test_id in result.run_ids:
        name = test_id.rsplit(".", 1)[-1]
        if test_id in failed:
            message = failed[test_id].replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")
            cases.append(f'<testcase name="{name}" classname="TestSummary"><failure message="{message}"/></testcase>')
        else:
            cases.append(f'<testcase name="{name}" classname="TestSummary"/>')
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuites><testsuite name="TestSummary">' + "".join(cases) +
                "</testsuite></testsuites>\n")


class _Recording(unittest.TextTestResult):
    def startTest(self, test):
        super().startTest(test)
        self.run_ids = getattr(self, "run_ids", []) + [test.id()]


if __name__ == "__main__":
    report = sys.argv[1] if len(sys.argv) > 1 else None
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(TestSummary)
    outcome = unittest.TextTestRunner(verbosity=2, resultclass=_Recording).run(suite)
    if report:
        write_report(report, outcome)
    sys.exit(0 if outcome.wasSuccessful() else 1)
