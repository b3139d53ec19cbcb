#!/usr/bin/env bash
# time_factor.sh [JOBS]: measures how much slower than a fast idle machine this one runs the tests
# now, and prints the factor (at least 1, two decimals) and, on a second line, how it was measured.
# The tests run JOBS programs at once (default: the cores this process may use), so the same number
# of copies of a fixed piece of work run side by side here, as the tests' programs share the cores
# with each other and with whatever else the machine runs. Their wall time, the middle of three
# rounds, is set against the time one copy took on the machine the tests' limits were sized on.
# time_factor.sh --given VALUE: prints the factor a given VX_TIME_FACTOR stands for, by the one rule
# every reader of it keeps (tests/common/time_factor.h, cmake/VxTimeFactor.cmake): a decimal
# number (digits, and a point with at least one digit after it) rounded up to the hundredth and
# held to 1..50 (0.5 gives 1, 51 gives 50); anything else (empty, a sign, a space, an exponent, a
# comma) gives 1.
# Needs bash and coreutils only: it runs before anything is installed.
set -u
# Prints the factor in hundredths as two decimals.
print_factor() { printf '%d.%02d\n' $(($1 / 100)) $(($1 % 100)); }
# The factor `$1` gives, in hundredths.
given_hundredths() {
  local whole fraction cents
  if ! [[ "$1" =~ ^([0-9]+)(\.([0-9]+))?$ ]]; then echo 100; return; fi
  whole=${BASH_REMATCH[1]} fraction=${BASH_REMATCH[3]}
  while [[ "$whole" == 0?* ]]; do whole=${whole#0}; done
  if [ ${#whole} -gt 2 ]; then echo 5000; return; fi
  cents=${fraction}00
  cents=$((10#$whole * 100 + 10#${cents:0:2}))
  [[ "${fraction:2}" =~ [1-9] ]] && cents=$((cents + 1))
  [ "$cents" -ge 100 ] || cents=100
  [ "$cents" -le 5000 ] || cents=5000
  echo "$cents"
}
if [ "${1:-}" = --given ]; then
  print_factor "$(given_hundredths "${2:-}")"
  exit 0
fi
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
print_factor "$cents"
echo "$jobs copies of a fixed work side by side took ${ms} ms (rounds ${times[*]} ms), ${reference_ms} ms on the reference machine"
