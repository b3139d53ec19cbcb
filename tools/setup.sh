#!/usr/bin/env bash
# Installs what is missing on a fresh Debian machine: the apt packages, the ja_JP.UTF-8 locale and
# the Wine prefixes. With --editor only what the program folder needs (the program's build, the
# sample project's generator and the editor's own prefix build/wineprefix-editor); without it
# what the tests need besides (GoogleTest, clang for the fuzzers, the input tools, the test
# prefix build/wineprefix and its input lanes). --packages installs only what the builds need.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker

packages=(cmake ninja-build g++
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb xauth fonts-ipafont-gothic fonts-umeplus fonts-ipaexfont-gothic locales
  libstb-dev libboost-dev vorbis-tools libasound2 procps lld)
if [ "${1:-}" != "--editor" ]; then
  packages+=(clang libclang-rt-14-dev python3 googletest xdotool imagemagick x11-utils)
fi
# Set-ups of two checkouts at once on a fresh machine take turns at the packages and the locale
# (the second would fail on apt's lock, or install what the first is installing), and apt waits
# for a lock that another program holds (an update running) instead of failing at once.
lock="${TMPDIR:-/tmp}/vx-setup-packages.lock"
{ [ -e "$lock" ] || : >"$lock"; } 2>/dev/null || true
if command -v flock >/dev/null && exec 9<"$lock" 2>/dev/null; then flock 9; fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating the ja_JP.UTF-8 locale"
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'ja_JP.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
exec 9<&- 2>/dev/null || true
# --packages: only the packages and the locale, which the builds need; the prefixes come later.
[ "${1:-}" = "--packages" ] && exit 0

# The Wine prefixes live in the build tree: build/wineprefix for the tests (with its copies
# build/wineprefix-input<N> for the input lanes, see tools/test_env.sh) and
# build/wineprefix-editor for the editor that run_editor.sh starts, so that a test run (which ends
# its wineservers) never takes a running editor down with it.
mkdir -p "$B"
. "$here/tools/test_env.sh"  # the lanes, and the caption font the prefixes are given
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8
make_prefix() {
  local prefix=$1
  if [ ! -f "$prefix/.vx-ready" ]; then
    echo "setup: creating the Wine prefix in $prefix"
    mkdir -p "$prefix"
    WINEPREFIX="$prefix" wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
    touch "$prefix/.vx-ready"
  fi
  set_fonts "$prefix"
}
# The fonts a prefix is given; a prefix marked with an older version gets them again, so a
# changed set-up reaches the prefixes made before it.
fonts_version=4
fonts_ready() { [ "$(cat "$1/.vx-fonts" 2>/dev/null)" = "$fonts_version" ]; }
replaced_fonts=("MS UI Gothic" "ＭＳ ゴシック" "ＭＳ Ｐゴシック" "MS Shell Dlg" "MS Shell Dlg 2" "MS Gothic" "MS PGothic")
# The fonts of replaced_fonts that the prefix does not replace by UmePlus Gothic, one a line
# (wine reg query writes Shift-JIS, and four spaces around the type).
missing_font_replacements() {
  local have f
  have=$(WINEPREFIX="$1" wine reg query 'HKCU\Software\Wine\Fonts\Replacements' 2>/dev/null </dev/null |
    iconv -f CP932 -t UTF-8 2>/dev/null | tr -d '\r') || true
  WINEPREFIX="$1" wineserver -w 2>/dev/null || true
  for f in "${replaced_fonts[@]}"; do
    grep -qxF "    $f    REG_SZ    UmePlus Gothic" <<<"$have" || echo "$f"
  done
}
set_fonts() {
  local prefix=$1 marlett=""
  fonts_ready "$prefix" && return 0
  echo "setup: setting the fonts of the Wine prefix in $prefix"
  # Stable Japanese dialog fonts: the usual Windows UI fonts mapped onto UmePlus Gothic. Its
  # half-width and full-width characters are as wide as the IPA Gothic font's, and its underscore
  # is drawn inside the character cell at the dialogs' size (the IPA Gothic font's "_" leaves no
  # pixel there, so "_" buttons looked blank and "_" vanished from texts and edits).
  # Each is read back once the prefix's wineserver has saved it, and written again when it is
  # not there: a write was once lost while four set-ups ran at once, and that prefix's dialogs,
  # laid out in another font, failed five test programs.
  local attempt f missing=("${replaced_fonts[@]}")
  for attempt in 1 2 3; do
    for f in "${missing[@]}"; do
      WINEPREFIX="$prefix" wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$f" /t REG_SZ /d "UmePlus Gothic" /f >/dev/null 2>&1 </dev/null || true
    done
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
    mapfile -t missing < <(missing_font_replacements "$prefix")
    [ ${#missing[@]} -eq 0 ] && break
  done
  [ ${#missing[@]} -eq 0 ] || { echo "setup: could not replace the fonts ${missing[*]} in $prefix" >&2; return 1; }
  # Titles are drawn in the bold caption font (see vx_caption_font_hex in tools/test_env.sh).
  WINEPREFIX="$prefix" vx_keep_caption_font quiet || { echo "setup: could not set the caption font of $prefix" >&2; return 1; }
  # Wine draws the caption buttons with its Marlett font. This Wine does not load the fonts of its
  # own data folder, so without a copy in the prefix the buttons read "0 1 r".
  for f in /usr/share/wine/fonts/marlett.ttf /usr/lib/wine/fonts/marlett.ttf /opt/wine*/share/wine/fonts/marlett.ttf; do
    [ -f "$f" ] && { marlett=$f; break; }
  done
  if [ -n "$marlett" ]; then
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp "$marlett" "$prefix/drive_c/windows/Fonts/marlett.ttf"
  else
    echo "setup: Wine's marlett.ttf not found: the caption buttons will show letters" >&2
  fi
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  echo "$fonts_version" >"$prefix/.vx-fonts"
}
# The tests' displays have no window manager. Wine would wait about two seconds for one to answer
# each time a captioned window is hidden or closed, and would not give the X input focus that real
# keys need to a window it leaves to one. With every window unmanaged, Wine draws the frames
# itself and moves the focus at once.
leave_unmanaged() {
  local prefix=$1
  [ -f "$prefix/.vx-unmanaged" ] && return 0
  WINEPREFIX="$prefix" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || return 1
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  touch "$prefix/.vx-unmanaged"
}
if [ "${1:-}" = "--editor" ]; then
  make_prefix "$B/wineprefix-editor"
  exit 0
fi
make_prefix "$B/wineprefix"
leave_unmanaged "$B/wineprefix"
for i in $(seq "$(vx_input_lane_count)"); do
  lane="$B/wineprefix-input$i"
  [ -f "$lane/.vx-ready" ] && [ -f "$lane/.vx-unmanaged" ] && fonts_ready "$lane" && continue
  echo "setup: copying the Wine prefix to $lane"
  rm -rf "$lane"
  cp -a "$B/wineprefix" "$lane"
done
