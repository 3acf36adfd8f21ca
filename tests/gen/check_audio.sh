#!/bin/sh
# Regenerates the sounds and music into a temporary folder and compares every file byte for
# byte with the committed data/audio, so a change to the generator that is not committed with
# its output (or an output edited by hand) is caught.
# Usage: tests/gen/check_audio.sh   (from any folder)
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
committed="$root/data/audio"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

pass=0
fail=0
failed() {
    echo "FAIL $1"
    fail=$((fail + 1))
}

if ! /usr/bin/python3 "$root/src/tools/gen_audio.py" --out "$tmp" >"$tmp/gen.log" 2>&1; then
    failed "gen_audio.py: the generator failed: $(tail -n 1 "$tmp/gen.log")"
    echo "$pass passed, $fail failed"
    exit 1
fi
fresh="$tmp/data/audio"

for f in "$committed"/*.wav "$committed"/*.ogg; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    if [ ! -f "$fresh/$name" ]; then
        failed "$name: committed but no longer generated"
    elif cmp -s "$f" "$fresh/$name"; then
        pass=$((pass + 1))
    else
        failed "$name: differs from a fresh run of the generator"
    fi
done
for f in "$fresh"/*; do
    name=$(basename "$f")
    [ -f "$committed/$name" ] || failed "$name: generated but not committed"
done
if [ "$pass" -eq 0 ] && [ "$fail" -eq 0 ]; then
    failed "data/audio: no sound files found"
fi

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
