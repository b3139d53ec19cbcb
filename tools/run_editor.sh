#!/usr/bin/env bash
# Installs and builds only what the program folder needs (Editor.exe, Game.exe, Vox.dll, the sample
# project's generator and the editor's own Wine prefix; the tests, benchmarks and fuzz harnesses
# are left to tools/run_tests.sh, which reuses what this built), lays out the sample project in
# build/sample-project (the program folder: the three programs, bmp\, wave\, bgm\, default\) and
# starts the editor there under Wine. Without a display it starts a private Xvfb and says how to
# look at it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
bash tools/setup.sh --editor
bash tools/build_all.sh --editor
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
  # ImageMagick and xdotool are the tests' tools: the editor's set-up does not install them.
  echo "  Screenshot:  DISPLAY=$DISPLAY import -window root editor.png"
  command -v import >/dev/null || echo "               (import comes with ImageMagick: apt-get install imagemagick)"
  if [ ! -d "$project/data" ]; then
    echo "  First start: the editor asks whether to create data\\ from default\\; answer Yes with DISPLAY=$DISPLAY xdotool key Return"
    command -v xdotool >/dev/null || echo "               (apt-get install xdotool)"
  fi
  echo "  Close it:    Ctrl+C here (the private display goes with it)"
else
  # On the user's own display the window manager frames the windows.
  wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
fi
echo "Starting the editor in $project"
cd "$project"
wine Editor.exe
