#!/bin/sh
# Runs a Windows program of the build under Wine (CTest's emulator for the Windows tests).
# The test runner sets WINEPREFIX, DISPLAY and the locale; these are the fallbacks. A test that
# CTest gave an input lane (the resource "input_display", see tools/test_env.sh) runs on that
# lane's display and Wine prefix.
here=$(cd "$(dirname "$0")/.." && pwd)
lane=${CTEST_RESOURCE_GROUP_0_INPUT_DISPLAY:-}
if [ -n "$lane" ]; then
  lane=${lane#id:}
  lane=${lane%%,*}
  if [ -z "${VX_LANES_DIR:-}" ] || [ ! -f "$VX_LANES_DIR/$lane.env" ]; then
    echo "wine_run.sh: input lane '$lane' is not running (tools/test_env.sh starts it)" >&2
    exit 1
  fi
  . "$VX_LANES_DIR/$lane.env"
fi
: "${WINEPREFIX:=${VX_BUILD_DIR:-$here/build}/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
: "${LANG:=ja_JP.UTF-8}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES LANG
exec wine "$@"
