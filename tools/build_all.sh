#!/usr/bin/env bash
# Configures and builds the three builds: build/native (g++, ASan/UBSan: Win32-free code, its
# tests, benchmarks and tools), build/win (mingw-w64: the editor, its DLLs and Windows tests) and
# build/fuzz (clang: libFuzzer harnesses).
# --editor builds only what the program folder needs: Editor.exe, Game.exe and Vox.dll (win) and
# the sample project's generator (native), and configures no fuzz tree;
# --first builds what the program and the tests need (native and win without the benchmarks);
# --rest the others (the benchmarks of both and the fuzz harnesses); no option builds both.
# Each run reuses what an earlier one built, whichever part that was.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
jobs="${VX_JOBS:-$(nproc)}"  # parallel jobs; lower it when several trees build at once

part=${1:-all}
configure() { # dir, extra args...
  local dir=$1; shift
  # A tree configured without GoogleTest (by the editor's set-up, which does not install it) is
  # configured again once the tests can build.
  if [ ! -f "$B/$dir/build.ninja" ] ||
    { [ "$part" != --editor ] && [ -f /usr/src/googletest/CMakeLists.txt ] &&
      grep -q '^VX_TESTS:INTERNAL=OFF$' "$B/$dir/CMakeCache.txt" 2>/dev/null && [ "$dir" != fuzz ]; }; then
    cmake -S . -B "$B/$dir" -G Ninja "$@" >"$B/$dir.configure.log" 2>&1 || { cat "$B/$dir.configure.log"; exit 1; }
  fi
}
mkdir -p "$B"
# The sanitizer build at -O1 with line tables only: it compiles in half the time of -O2 with full
# debug information, and its reports still name the file and line.
configure native -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DVX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
# The Windows build has no debug information: with it every test program was about 100 MB and the
# tree took a fifth longer to compile; nothing reads it (the native trees keep theirs for the
# sanitizers' and fuzzers' reports).
configure win -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
# The harnesses keep -O2 and line tables only: a report names the file and line as with full debug
# information, which cost the clang tree a good part of its compile time.
[ "$part" = --editor ] || configure fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DVX_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

build() { # dir, log name, targets...
  local dir=$1 log=$2; shift 2
  echo "build: $log"
  ninja -C "$B/$dir" -j "$jobs" "$@" >"$B/$log.build.log" 2>&1 || { grep -E -B2 -A12 'error|FAILED' "$B/$log.build.log" | head -80; echo "build: $log failed ($B/$log.build.log)"; exit 1; }
}
if [ "$part" = --editor ]; then
  build native native-editor make_sample_project
  build win win-editor Editor Game Vox
  exit 0
fi
if [ "$part" != --rest ]; then
  build native native
  build win win
fi
if [ "$part" != --first ]; then
  build native native-benchmarks benchmarks
  build win win-benchmarks benchmarks
  build fuzz fuzz
fi
