#!/usr/bin/env bash
# Lays out a complete program folder from the builds: the editor, its DLLs, the game stand-in,
# the generated bitmaps and sounds and the factory data in default\. An existing data\ (the
# author's work) is never touched.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
B="${VX_BUILD_DIR:-$here/build}"
project=${1:-$B/sample-project}
mkdir -p "$project/default"
for f in "$B"/win/bin/*.exe "$B"/win/bin/*.dll; do
  [ -e "$f" ] || continue
  case "$(basename "$f")" in *_test*|*_tests*|*bench*) continue ;; esac
  cp -f "$f" "$project/"
done
if [ -x "$B/native/bin/make_sample_project" ]; then
  "$B/native/bin/make_sample_project" "$project"
fi
