#!/usr/bin/env bash
# Builds everything and runs every test: the native tests (ASan/UBSan), the Windows tests under
# Wine on a private Xvfb, and each fuzz harness for a bounded time. Ends with one summary line.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
# The machine's time factor, measured first, before the set-up and the build load the machine:
# every wait's upper bound in the tests and every test's CTest time-out grow by it (a factor given
# in VX_TIME_FACTOR is taken as every reader of it reads it, and shown so).
if [ -z "${VX_TIME_FACTOR:-}" ]; then
  { read -r VX_TIME_FACTOR; read -r VX_TIME_FACTOR_HOW; } < <(bash tools/time_factor.sh "${VX_JOBS:-$(nproc)}")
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
# The fuzz harnesses and then the benchmarks build at the lowest priority, beside the rest: they take
# the time the build and the tests leave idle (the build's links and its last units, the set-up's
# waits on Wine, a Windows test's waits on Wine, about a third of its time) and little more. The
# fuzz tree shares nothing with the others, so it builds from the start; the benchmarks use the
# libraries of the program's trees, so they build once those are built.
nice -n 19 bash tools/build_all.sh --fuzz >"$B/build-fuzz.log" 2>&1 &
fuzz=$!
stop_rest() { for p in "$@"; do pkill -P "$p" 2>/dev/null; kill "$p" 2>/dev/null; done; }
if ! bash tools/build_all.sh --first; then
  stop_rest $prefixes $fuzz
  exit 1
fi
wait $prefixes || { cat "$B/setup.log"; echo "setup: the Wine prefixes could not be made"; stop_rest $fuzz; exit 1; }
cat "$B/setup.log"
nice -n 19 bash tools/build_all.sh --benchmarks >"$B/build-benchmarks.log" 2>&1 &
benchmarks=$!

. tools/test_env.sh
trap 'stop_rest $fuzz $benchmarks; vx_env_stop' EXIT INT TERM
vx_env_start || exit 1

rm -rf "$B/native/test-reports" "$B/win/test-reports" "$B/fuzz-logs" "$B/native/ctest.xml" "$B/win/ctest.xml"
mkdir -p "$B/native/test-reports" "$B/win/test-reports" "$B/fuzz-logs"
jobs="${VX_JOBS:-$(nproc)}"  # parallel jobs; lower it when several trees build at once
status=0
echo "== native tests (set-up and build: ${SECONDS} s)"
phase=$SECONDS
ctest --test-dir "$B/native" -j "$jobs" --output-on-failure --output-junit "$B/native/ctest.xml" || status=1
echo "== Windows tests (Wine, DISPLAY=$DISPLAY; input lanes: $(ls "$VX_LANES_DIR" | grep -c '\.env$'); native tests: $((SECONDS - phase)) s)"
windows=$SECONDS
ctest --test-dir "$B/win" -j "$jobs" --resource-spec-file "$VX_LANES_DIR/resources.json" \
  --output-on-failure --output-junit "$B/win/ctest.xml" || status=1
phase=$SECONDS
wait $benchmarks; built=$?
wait $fuzz || built=1
cat "$B/build-benchmarks.log" "$B/build-fuzz.log"
if [ $built -eq 0 ]; then
  echo "== fuzzing (Windows tests: $((phase - windows)) s; then waited $((SECONDS - phase)) s for the benchmarks and harnesses)"
  bash tools/run_fuzzers.sh "${VX_FUZZ_SECONDS:-60}" || status=1
else
  echo "== no fuzzing: the benchmarks or the harnesses did not build"
  echo failed >"$B/fuzz-logs/build.result"  # counted as a failure in the summary
  status=1
fi

python3 tools/test_summary.py "$B/native" "$B/win" "$B/fuzz-logs"
summary=$?
[ $status -eq 0 ] && [ $summary -eq 0 ]
