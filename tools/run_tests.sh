#!/usr/bin/env bash
# Builds everything and runs every test: the native tests (ASan/UBSan), the Windows tests under
# Wine on a private Xvfb, and each fuzz harness for a bounded time. Ends with one summary line.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
jobs="${VX_JOBS:-$(nproc)}"  # parallel jobs; lower it when several trees build at once
# The Windows tests run more at once than there are jobs on few cores (tools/test_env.sh says why).
test_jobs=$(. tools/test_env.sh && vx_windows_test_jobs)
# The machine's time factor, measured first, before the set-up and the build load the machine:
# every wait's upper bound in the tests and every test's CTest time-out grow by it (a factor given
# in VX_TIME_FACTOR is taken as every reader of it reads it, and shown so).
if [ -z "${VX_TIME_FACTOR:-}" ]; then
  { read -r VX_TIME_FACTOR; read -r VX_TIME_FACTOR_HOW; } < <(bash tools/time_factor.sh "$test_jobs")
else
  VX_TIME_FACTOR_HOW="given as \"${VX_TIME_FACTOR}\""
  VX_TIME_FACTOR=$(bash tools/time_factor.sh --given "$VX_TIME_FACTOR")
fi
export VX_TIME_FACTOR VX_TIME_FACTOR_HOW
echo "== time factor ${VX_TIME_FACTOR}: ${VX_TIME_FACTOR_HOW}"
mkdir -p "$B"
bash tools/setup.sh --packages || exit 1
# The Wine prefixes are made while the program and the tests build: making one mostly waits on
# Wine's start-up, and nothing in the build needs them.
bash tools/setup.sh >"$B/setup.log" 2>&1 &
prefixes=$!
if ! bash tools/build_all.sh --first; then
  pkill -P $prefixes 2>/dev/null; kill $prefixes 2>/dev/null
  exit 1
fi
wait $prefixes || { cat "$B/setup.log"; echo "setup: the Wine prefixes could not be made"; exit 1; }
cat "$B/setup.log"
# The benchmarks and the fuzz harnesses build while the tests run, at the lowest priority: they
# take the time the tests leave idle (a Windows test waits on Wine for about a third of its time)
# and little more.
nice -n 19 bash tools/build_all.sh --rest >"$B/build-rest.log" 2>&1 &
rest=$!

. tools/test_env.sh
trap 'pkill -P $rest 2>/dev/null; kill $rest 2>/dev/null; vx_env_stop' EXIT INT TERM
vx_env_start || exit 1

rm -rf "$B/native/test-reports" "$B/win/test-reports" "$B/fuzz-logs" "$B/native/ctest.xml" "$B/win/ctest.xml"
mkdir -p "$B/native/test-reports" "$B/win/test-reports" "$B/fuzz-logs"
status=0
echo "== native tests (set-up and build: ${SECONDS} s)"
phase=$SECONDS
ctest --test-dir "$B/native" -j "$jobs" --output-on-failure --output-junit "$B/native/ctest.xml" || status=1
echo "== Windows tests ($test_jobs at once; Wine, DISPLAY=$DISPLAY; input lanes: $(ls "$VX_LANES_DIR" | grep -c '\.env$'); native tests: $((SECONDS - phase)) s)"
windows=$SECONDS
ctest --test-dir "$B/win" -j "$test_jobs" --resource-spec-file "$VX_LANES_DIR/resources.json" \
  --output-on-failure --output-junit "$B/win/ctest.xml" || status=1
phase=$SECONDS
if wait $rest; then
  cat "$B/build-rest.log"
  echo "== fuzzing (Windows tests: $((phase - windows)) s; then waited $((SECONDS - phase)) s for the benchmarks and harnesses)"
  bash tools/run_fuzzers.sh "${VX_FUZZ_SECONDS:-60}" || status=1
else
  cat "$B/build-rest.log"
  echo "== no fuzzing: the benchmarks or the harnesses did not build"
  echo failed >"$B/fuzz-logs/build.result"  # counted as a failure in the summary
  status=1
fi

python3 tools/test_summary.py "$B/native" "$B/win" "$B/fuzz-logs"
summary=$?
[ $status -eq 0 ] && [ $summary -eq 0 ]
