#!/bin/sh
# Writes the level sources again into a temporary folder and compares each with the committed
# data/levels/src file byte for byte, so a drawing changed in the generator without its output
# (or a source edited by hand) is caught.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tamzo-levels.XXXXXX")
trap 'rm -rf "$tmp"' EXIT INT TERM

if ! /usr/bin/python3 "$root/src/tools/gen_levels.py" --out "$tmp" >"$tmp/gen.log" 2>&1; then
    echo "FAIL: the generator did not run: $(tail -n 1 "$tmp/gen.log")"
    echo "0 passed, 1 failed"
    exit 1
fi
passed=0
failed=0
for f in "$tmp"/data/levels/src/*.txt; do
    name=$(basename "$f")
    if cmp -s "$f" "$root/data/levels/src/$name"; then
        passed=$((passed + 1))
    else
        echo "FAIL: data/levels/src/$name differs from what the generator writes"
        failed=$((failed + 1))
    fi
done
for f in "$root"/data/levels/src/*.txt; do
    [ -f "$tmp/data/levels/src/$(basename "$f")" ] || { echo "FAIL: $(basename "$f") is committed but not generated"; failed=$((failed + 1)); }
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
