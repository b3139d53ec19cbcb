# Sourced by the scripts that run Windows programs: a private Xvfb on a free display number and
# a persistent wineserver, both stopped again by vx_env_stop (also on failure, through a trap).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
B="${VX_BUILD_DIR:-$here/build}"
export WINEPREFIX="$B/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
VX_XVFB_PID=""

vx_start_xvfb() {
  local n
  for n in $(seq 90 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    VX_XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$VX_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "no free display for Xvfb" >&2
  return 1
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
  vx_start_xvfb
  wineserver -p >/dev/null 2>&1 </dev/null
  # Start Wine's own services now, away from any test's output pipe: a service started by a test
  # would inherit the pipe and keep CTest waiting after the test has ended.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  # Keep the desktop process alive for the whole run, also away from any output pipe: restarted
  # by a test program, it would hold that program's pipe (see tests/common/desktop_keeper.cpp).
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

vx_env_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${VX_SAVED_HOME:-}" ]; then
    export HOME="$VX_SAVED_HOME"
    VX_SAVED_HOME=""
  fi
  if [ -n "$VX_XVFB_PID" ]; then
    kill "$VX_XVFB_PID" 2>/dev/null || true
    wait "$VX_XVFB_PID" 2>/dev/null || true
    VX_XVFB_PID=""
  fi
}
