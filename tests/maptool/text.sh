#!/usr/bin/env bash
# tamzo-tool map text: every shipped map (whatever ships) written as a text level builds back to
# the very same bytes; a map the text form cannot hold exactly is still written, with a warning.
set -euo pipefail
tool="$1"; maps="$2"; fixtures="$3"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

n=0
for m in "$maps"/*.shi; do
  "$tool" map text "$m" > "$work/level.txt" 2> "$work/err" || fail "map text of $m"
  [ ! -s "$work/err" ] || fail "$m: unexpected warning: $(cat "$work/err")"
  "$tool" map build "$work/level.txt" "$work/again.shi" || fail "build of the text of $m"
  cmp "$m" "$work/again.shi" || fail "$m does not survive text and build"
  n=$((n + 1))
done
[ "$n" -gt 0 ] || fail "no map in $maps"

# A hostile map: text is written, and the warning names what differs.
"$tool" map text "$fixtures/hostile.shi" > "$work/h.txt" 2> "$work/err" || fail "map text of hostile.shi"
grep -q "will differ" "$work/err" || fail "hostile.shi: no warning"
if "$tool" map text "$fixtures/short.shi" > /dev/null 2> "$work/err"; then fail "a short file was written"; fi
grep -q 13051 "$work/err" || fail "short file: $(cat "$work/err")"
echo "map text: $n maps ok"
