#!/usr/bin/env bash
# Runs every libFuzzer harness of build/fuzz for the given seconds, all at once, each over a
# copy of its seed corpus (fuzz/corpus/<harness>). A crash leaves its input in build/fuzz-logs.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
logs="$B/fuzz-logs"
# The limit on one input (10 s on a fast idle machine) grows by the run's time factor: every harness
# runs at once, and on a slow machine a sound but slow input must not count as a hang.
# The factor is read as every reader of it reads it (tools/time_factor.sh --given).
factor=$(bash "$here/tools/time_factor.sh" --given "${VX_TIME_FACTOR:-}")
cents=$((10#${factor/./}))
input_limit=$(((10 * cents + 99) / 100))
mkdir -p "$logs"
pids=()
names=()
for bin in "$B"/fuzz/bin/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  work="$logs/$name.corpus"
  rm -rf "$work"; mkdir -p "$work"
  [ -d "$here/fuzz/corpus/$name" ] && cp -r "$here/fuzz/corpus/$name/." "$work/"
  ( cd "$logs" && "$bin" -max_total_time="$seconds" -timeout="$input_limit" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$logs/$name-" "$work" >"$logs/$name.log" 2>&1 ) &
  pids+=($!); names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/${names[$i]}.log" | grep -o '[0-9]*$')
    echo "fuzz ${names[$i]}: ${runs:-?} executions, clean"
    echo ok >"$logs/${names[$i]}.result"
  else
    echo "fuzz ${names[$i]}: FAILED ($logs/${names[$i]}.log)"
    tail -30 "$logs/${names[$i]}.log"
    echo failed >"$logs/${names[$i]}.result"
    status=1
  fi
done
exit $status
