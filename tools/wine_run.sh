#!/bin/sh
# Runs a Windows program of the build under Wine (CTest's emulator for the Windows tests).
# The test runner sets WINEPREFIX, DISPLAY and the locale; these are the fallbacks.
here=$(cd "$(dirname "$0")/.." && pwd)
: "${WINEPREFIX:=${VX_BUILD_DIR:-$here/build}/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
: "${LANG:=ja_JP.UTF-8}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES LANG
exec wine "$@"
