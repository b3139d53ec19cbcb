#!/bin/sh
# Makes the sound tests' media at test time: test tones written as WAV, encoded to Ogg Vorbis by
# Debian's oggenc, and decoded natively for comparison. $1: output folder, $2: vox_ref_decode.
set -e
out=$1
tool=$2
mkdir -p "$out"
"$tool" wav "$out/tone.wav" 1.5 44100 2
"$tool" wav "$out/short.wav" 0.3 22050 1
oggenc -Q -q 3 -o "$out/tone.ogg" "$out/tone.wav"
oggenc -Q -q 1 -o "$out/short.ogg" "$out/short.wav"
"$tool" decode "$out/tone.ogg" "$out/tone.raw"
"$tool" decode "$out/short.ogg" "$out/short.raw"
echo "sound media ready in $out"
