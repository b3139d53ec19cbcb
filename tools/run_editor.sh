#!/usr/bin/env bash
# Builds everything, lays out the sample project in build/sample-project (the program folder:
# Editor.exe, Game.exe, Vox.dll, bmp\, wave\, bgm\, default\) and starts the editor there under
# Wine. Without a display it starts a private Xvfb and says how to look at it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
bash tools/setup.sh --editor
bash tools/build_all.sh
project="$B/sample-project"
bash tools/make_sample_project.sh "$project"

export WINEPREFIX="$B/wineprefix-editor" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
if [ -z "${DISPLAY:-}" ]; then
  . tools/test_env.sh
  export WINEPREFIX="$B/wineprefix-editor"
  trap vx_env_stop EXIT INT TERM  # ends this prefix's wineserver and the private display
  vx_start_xvfb
  VX_LANE_PREFIXES+=("$WINEPREFIX")
  # The private display has no window manager: Wine draws the frames itself instead of waiting
  # for one at every window that closes (see tools/setup.sh).
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  echo "No DISPLAY was set: the editor runs on the private display $DISPLAY (1280x800)."
  echo "  Screenshot:  DISPLAY=$DISPLAY import -window root editor.png"
  [ -d "$project/data" ] || echo "  First start: the editor asks whether to create data\\ from default\\; answer Yes with DISPLAY=$DISPLAY xdotool key Return"
  echo "  Close it:    Ctrl+C here (the private display goes with it)"
else
  # On the user's own display the window manager frames the windows.
  wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
fi
echo "Starting the editor in $project"
cd "$project"
wine Editor.exe
