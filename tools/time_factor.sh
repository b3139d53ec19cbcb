#!/usr/bin/env bash
# time_factor.sh [JOBS]: measures how much slower than a fast idle machine this one runs the tests
# now, and prints the factor (at least 1, two decimals) and, on a second line, how it was measured.
# The tests run JOBS programs at once (default: the cores this process may use), so the same number
# of copies of a fixed piece of work run side by side here, as the tests' programs share the cores
# with each other and with whatever else the machine runs. Their wall time, the middle of three
# rounds, is set against the time one copy took on the machine the tests' limits were sized on.
# Needs bash and coreutils only: it runs before anything is installed.
set -u
jobs=${1:-$(nproc)}
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
# Milliseconds of one copy of the work on the reference machine (8 cores, idle, one copy a core).
reference_ms=400
work() { local i=0 s=0; while [ $i -lt 50000 ]; do s=$((s + i)); i=$((i + 1)); done; }
round() {
  local start end pids=() j
  start=$(date +%s%N)
  for j in $(seq "$jobs"); do work & pids+=($!); done
  wait "${pids[@]}"
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
times=($(for _ in 1 2 3; do round; done | sort -n))
ms=${times[1]}
# Two decimals, never below 1, at most 50.
cents=$(((ms * 100 + reference_ms / 2) / reference_ms))
[ "$cents" -ge 100 ] || cents=100
[ "$cents" -le 5000 ] || cents=5000
printf '%d.%02d\n' $((cents / 100)) $((cents % 100))
echo "$jobs copies of a fixed work side by side took ${ms} ms (rounds ${times[*]} ms), ${reference_ms} ms on the reference machine"
