#!/bin/sh
# Regenerates every picture into a temporary folder and compares each generated file byte for
# byte with the committed one. Prints one line per difference and a summary line.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
py=${PYTHON:-/usr/bin/python3}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tamzo-pictures.XXXXXX")
trap 'rm -rf "$tmp"' EXIT INT TERM

if ! "$py" "$root/src/tools/gen_pictures.py" --out "$tmp" >"$tmp.log" 2>&1; then
    echo "FAIL: the generator did not run:"
    sed 's/^/  /' "$tmp.log"
    rm -f "$tmp.log"
    echo "0 passed, 1 failed"
    exit 1
fi
rm -f "$tmp.log"

passed=0
failed=0
list=$(cd "$tmp" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
for f in $list; do
    if [ ! -f "$root/$f" ]; then
        echo "FAIL: $f is generated but not committed"
        failed=$((failed + 1))
    elif cmp -s "$tmp/$f" "$root/$f"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $f differs from what the generator makes"
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
