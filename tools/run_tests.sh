#!/usr/bin/env bash
# Builds everything and runs every test: the native tests (ASan/UBSan), the Windows tests under
# Wine on a private Xvfb, and each fuzz harness for a bounded time. Ends with one summary line.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash tools/setup.sh || exit 1
bash tools/build_all.sh || exit 1

. tools/test_env.sh
trap vx_env_stop EXIT INT TERM
vx_env_start || exit 1

rm -rf build/native/test-reports build/win/test-reports build/fuzz-logs
mkdir -p build/native/test-reports build/win/test-reports build/fuzz-logs
jobs=$(nproc)
status=0
echo "== native tests"
ctest --test-dir build/native -j "$jobs" --output-on-failure --output-junit "$here/build/native/ctest.xml" || status=1
echo "== Windows tests (Wine, DISPLAY=$DISPLAY)"
ctest --test-dir build/win -j "$jobs" --output-on-failure --output-junit "$here/build/win/ctest.xml" || status=1
echo "== fuzzing"
bash tools/run_fuzzers.sh "${VX_FUZZ_SECONDS:-60}" || status=1

python3 tools/test_summary.py build/native build/win build/fuzz-logs
summary=$?
[ $status -eq 0 ] && [ $summary -eq 0 ]
