#!/usr/bin/env bash
# Lays out a complete program folder from the builds: the editor, its DLLs, the game stand-in,
# the generated bitmaps, sounds and music (bgm\Free.ogg is encoded with oggenc from
# vorbis-tools) and the factory data folder default\. Files an author has changed or added are
# never written over, and an existing data\ (the author's work) is never touched. Running it
# again only brings changed programs and the generator's own out-of-date files up to date.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
B="${VX_BUILD_DIR:-$here/build}"
project=${1:-$B/sample-project}
mkdir -p "$project"
# The program's own files only: the build's bin\ also holds test helpers (the desktop keeper, the
# Windows build of the generator) that an author's folder has no use for.
program_files=(Editor.exe Game.exe Vox.dll)
for name in "${program_files[@]}"; do
  f="$B/win/bin/$name"
  if [ ! -f "$f" ]; then
    echo "make_sample_project.sh: $f is missing; build the Windows tree first" >&2
    exit 1
  fi
  cmp -s "$f" "$project/$name" 2>/dev/null || cp -f "$f" "$project/"
done
# Earlier versions of this script copied those helpers too: take them out again where they are
# still the build's own copies.
for name in desktop_keeper.exe make_sample_project.exe; do
  if [ -f "$project/$name" ] && cmp -s "$project/$name" "$B/win/bin/$name"; then
    rm -f "$project/$name"
  fi
done
generator="$B/native/bin/make_sample_project"
if [ ! -x "$generator" ]; then
  echo "make_sample_project.sh: $generator is missing; build it with: ninja -C $B/native make_sample_project" >&2
  exit 1
fi
"$generator" --quiet "$project"
