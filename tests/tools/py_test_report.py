"""Runs a Python test module's cases and writes them as a GoogleTest report, so that the run's
summary counts them like a GoogleTest program's."""
import sys
import unittest


def write_report(path, result, suite_name="TestSummary"):
    """The cases of this run as a GoogleTest report; a case fails with the first of its failures
    (a row of a table fails as a subtest of its case)."""
    failed = {}
    for test, text in result.failures + result.errors:
        failed.setdefault(getattr(test, "test_case", test).id(), text)
    cases = []
    for test_id in result.run_ids:
        suite, name = test_id.rsplit(".", 2)[-2:]
        if test_id in failed:
            message = failed[test_id].replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")
            cases.append(f'<testcase name="{name}" classname="{suite}"><failure message="{message}"/></testcase>')
        else:
            cases.append(f'<testcase name="{name}" classname="{suite}"/>')
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuites><testsuite name="{suite_name}">' + "".join(cases) +
                "</testsuite></testsuites>\n")


class _Recording(unittest.TextTestResult):
    def startTest(self, test):
        super().startTest(test)
        self.run_ids = getattr(self, "run_ids", []) + [test.id()]


def run_module(module, report=None, suite_name="TestSummary"):
    """Runs the module's cases; writes the report when a path is given; the exit status."""
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    outcome = unittest.TextTestRunner(verbosity=2, resultclass=_Recording).run(suite)
    if report:
        write_report(report, outcome, suite_name)
    return 0 if outcome.wasSuccessful() else 1
