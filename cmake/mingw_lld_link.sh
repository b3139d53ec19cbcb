#!/bin/sh
# The Windows build's link through LLD (see CMakeLists.txt): GCC runs the programs of a link through
# this script (its -wrapper option, which puts the path of ld.lld first), and the link itself,
# collect2, goes to ld.lld with the same arguments less the LTO plugin's, which this build does not
# use. Every other program runs as it is.
lld=$1
prog=$2
shift 2
case "$prog" in
*/collect2)
  n=$#
  skip=0
  while [ "$n" -gt 0 ]; do
    a=$1
    shift
    n=$((n - 1))
    if [ "$skip" = 1 ]; then
      skip=0
      continue
    fi
    case "$a" in
    -plugin) skip=1 ;;
    -plugin-opt=*) ;;
    *) set -- "$@" "$a" ;;
    esac
  done
  exec "$lld" "$@"
  ;;
*) exec "$prog" "$@" ;;
esac
