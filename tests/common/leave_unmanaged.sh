#!/bin/sh
# Leaves the windows of the given test programs unmanaged in the Wine prefix: without a window
# manager Wine would wait two seconds for each captioned window that goes away, and would not
# hand such windows the X input focus that real keys need (see win_test_support.h).
here=$(cd "$(dirname "$0")/../.." && pwd)
for exe in "$@"; do
  "$here/tools/wine_run.sh" reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\X11 Driver" \
    /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || exit 1
done
