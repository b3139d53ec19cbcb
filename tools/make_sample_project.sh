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
for f in "$B"/win/bin/*.exe "$B"/win/bin/*.dll; do
  [ -e "$f" ] || continue
  case "$(basename "$f")" in *_test*|*_tests*|*bench*) continue ;; esac
  cmp -s "$f" "$project/$(basename "$f")" 2>/dev/null || cp -f "$f" "$project/"
done
generator="$B/native/bin/make_sample_project"
if [ ! -x "$generator" ]; then
  echo "make_sample_project.sh: $generator is missing; build it with: ninja -C $B/native make_sample_project" >&2
  exit 1
fi
"$generator" --quiet "$project"
