#!/usr/bin/env bash
# Configures and builds the three builds: build/native (g++, ASan/UBSan: Win32-free code, its
# tests, benchmarks and tools), build/win (mingw-w64: the editor, its DLLs and Windows tests) and
# build/fuzz (clang: libFuzzer harnesses).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
B="${VX_BUILD_DIR:-$here/build}"  # one build tree per checkout or per parallel worker
jobs="${VX_JOBS:-$(nproc)}"  # parallel jobs; lower it when several trees build at once

configure() { # dir, extra args...
  local dir=$1; shift
  if [ ! -f "$B/$dir/build.ninja" ]; then
    cmake -S . -B "$B/$dir" -G Ninja "$@" >"$B/$dir.configure.log" 2>&1 || { cat "$B/$dir.configure.log"; exit 1; }
  fi
}
mkdir -p "$B"
configure native -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DVX_SANITIZE=ON
configure win -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake"
configure fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DVX_FUZZ=ON

for dir in native win fuzz; do
  echo "build: $dir"
  ninja -C "$B/$dir" -j "$jobs" >"$B/$dir.build.log" 2>&1 || { grep -E -B2 -A12 'error|FAILED' "$B/$dir.build.log" | head -80; echo "build: $dir failed ($B/$dir.build.log)"; exit 1; }
done
