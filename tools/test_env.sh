# Sourced by the scripts that run Windows programs: private Xvfb displays and persistent
# wineservers, all stopped again by vx_env_stop (also on failure, through a trap).
#
# The Windows tests run on lanes. The shared lane (display and prefix build/wineprefix) takes
# every test that neither moves the pointer nor types nor depends on which window is active:
# those run side by side. Each input lane (build/wineprefix-input<N>, a copy of the shared prefix
# made by tools/setup.sh) has a display and a wineserver of its own, so a real click or key, the
# foreground window and the keyboard focus there belong to one test program at a time. CTest hands
# the input lanes out as the resource "input_display" (see cmake/VxTesting.cmake), and
# tools/wine_run.sh moves a test onto the lane it was given.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
B="${VX_BUILD_DIR:-$here/build}"
export WINEPREFIX="$B/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
VX_XVFB_PIDS=()
VX_LANE_PREFIXES=()

# Starts an Xvfb on a free display number and exports DISPLAY for it.
vx_start_xvfb() {
  local n pid
  for n in $(seq 90 299); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    # The display is ours only when its lock holds our Xvfb's number: when another run takes the
    # same number at the same moment, its socket is there while our Xvfb has yet to give up.
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$pid" 2>/dev/null &&
      [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ]; then
      VX_XVFB_PIDS+=("$pid")
      export DISPLAY=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null || true  # another run took this number first
  done
  echo "no free display for Xvfb" >&2
  return 1
}

# The caption font tools/setup.sh gives a Wine prefix, as the LOGFONTW Wine keeps in
# HKCU\Control Panel\Desktop\WindowMetrics: IPAex Gothic, 9 points (-12), bold, Shift-JIS, in hex.
# Titles are drawn in it: UmePlus Gothic made bold leaves only a faint trace of "_" (and stage
# files are named *.stg4_511), while IPAex Gothic's bold underscore is solid.
vx_caption_font_hex() {
  local face caption
  face=$(printf 'IPAexGothic' | iconv -f ascii -t utf-16le | od -An -v -tx1 | tr -d ' \n')
  caption="F4FFFFFF000000000000000000000000BC0200000000008000000022$face"
  while [ ${#caption} -lt 184 ]; do caption="${caption}00"; done
  echo "$caption"
}

# Makes sure the registry of $WINEPREFIX holds the caption font, writing it again when it does not
# (once seen on a fresh machine: the prefix's titles in Wine's default font, whose bold "_" is
# lost). Fails when the value cannot be written. With "quiet" it writes it without a word.
vx_keep_caption_font() {
  local want have
  want=$(vx_caption_font_hex)
  for _ in 1 2 3; do
    have=$(wine reg query 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionFont 2>/dev/null </dev/null | tr -d ' \r') || true
    grep -qix "CaptionFontREG_BINARY$want" <<<"$have" && return 0
    [ "${1:-}" = quiet ] || echo "the caption font of $WINEPREFIX was lost: setting it again" >&2
    wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionFont /t REG_BINARY /d "$want" /f \
      >/dev/null 2>&1 </dev/null || true
  done
  return 1
}

# Starts the wineserver of $WINEPREFIX on $DISPLAY, with Wine's own services and the desktop
# keeper started away from any test's output pipe.
vx_start_wine() {
  wineserver -p >/dev/null 2>&1 </dev/null
  VX_LANE_PREFIXES+=("$WINEPREFIX")
  # A service started by a test would inherit the test's output pipe and keep CTest waiting after
  # the test has ended.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  vx_keep_caption_font || echo "could not set the caption font of $WINEPREFIX" >&2
  # Keep the desktop process alive for the whole run: restarted by a test program, it would hold
  # that program's pipe (see tests/common/desktop_keeper.cpp).
  if [ -x "$B/win/bin/desktop_keeper.exe" ]; then
    local ready="/tmp/vx_desktop_keeper.$$.$RANDOM"
    rm -f "$ready"
    wine "$B/win/bin/desktop_keeper.exe" "Z:${ready//\//\\}" >/dev/null 2>&1 </dev/null &
    for _ in $(seq 100); do
      [ -e "$ready" ] && break
      sleep 0.1
    done
    rm -f "$ready"
  fi
}

# How many Windows tests run at once: two a core (VX_JOBS, by default the cores this process may
# use), but no more than eight unless there are more cores than that; VX_TEST_JOBS gives another
# number. A Windows test keeps its core busy only part of the time: for each call into Wine it
# waits on its wineserver, and for each drawing on Xvfb, so on few cores a second test a core runs
# while the first waits (on 2 cores beside other work, 4 at once took 15% less time than 2). Most
# tests share the one wineserver of the shared lane, and more of them at once than about eight only
# wait on it (on 8 idle cores, 10 and 16 at once took longer than 8).
vx_windows_test_jobs() {
  local cores=${VX_JOBS:-$(nproc)} most
  most=$((cores > 8 ? cores : 8))
  if [ -n "${VX_TEST_JOBS:-}" ]; then
    echo "$VX_TEST_JOBS"
  elif [ $((2 * cores)) -le "$most" ]; then
    echo $((2 * cores))
  else
    echo "$most"
  fi
}

# How many input lanes a run gets: one for each Windows test run at once, at most four. The input
# tests are the longest chain of the run, and each lane costs a display, a wineserver and a desktop.
vx_input_lane_count() {
  local jobs
  jobs=$(vx_windows_test_jobs)
  local lanes=${VX_INPUT_LANES:-$jobs}
  [ "$lanes" -ge 1 ] || lanes=1
  [ "$lanes" -le 4 ] || lanes=4
  echo "$lanes"
}

vx_env_start() {
  # Sound goes to a null ALSA device: waveOut has one device and plays for real. Wine and ALSA
  # read the device from $HOME/.asoundrc, so HOME points at the build tree's own home (the Wine
  # prefix is given by WINEPREFIX and does not depend on HOME).
  export VX_HOME="$B/home"
  mkdir -p "$VX_HOME"
  [ -f "$VX_HOME/.asoundrc" ] || printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$VX_HOME/.asoundrc"
  [ -n "${VX_SAVED_HOME:-}" ] || VX_SAVED_HOME="${HOME:-}"
  export HOME="$VX_HOME"

  local lanes i spec="" shared_display shared_prefix="$B/wineprefix"
  lanes=$(vx_input_lane_count)
  export VX_LANES_DIR="$B/lanes"
  rm -rf "$VX_LANES_DIR"
  mkdir -p "$VX_LANES_DIR"
  for i in $(seq "$lanes"); do
    [ -f "$B/wineprefix-input$i/.vx-ready" ] || { echo "missing Wine prefix $B/wineprefix-input$i (tools/setup.sh makes it)" >&2; return 1; }
    export WINEPREFIX="$B/wineprefix-input$i"
    vx_start_xvfb || return 1
    vx_start_wine
    printf 'export DISPLAY=%q WINEPREFIX=%q\n' "$DISPLAY" "$WINEPREFIX" >"$VX_LANES_DIR/input$i.env"
    spec="$spec${spec:+,}{\"id\":\"input$i\",\"slots\":1}"
  done
  printf '{"version":{"major":1,"minor":0},"local":[{"input_display":[%s]}]}\n' "$spec" >"$VX_LANES_DIR/resources.json"
  export WINEPREFIX="$shared_prefix"
  vx_start_xvfb || return 1
  shared_display=$DISPLAY
  vx_start_wine
  export DISPLAY="$shared_display"
}

vx_env_stop() {
  local prefix pid
  for prefix in "${VX_LANE_PREFIXES[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  done
  VX_LANE_PREFIXES=()
  if [ -n "${VX_SAVED_HOME:-}" ]; then
    export HOME="$VX_SAVED_HOME"
    VX_SAVED_HOME=""
  fi
  for pid in "${VX_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  VX_XVFB_PIDS=()
}
