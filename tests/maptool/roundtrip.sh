#!/usr/bin/env bash
# tamzo-tool map: dump of any map file builds back to the same bytes; the text level builds the
# expected record; bad input is refused with a message.
set -euo pipefail
tool="$1"; fixtures="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" map build "$fixtures/sample.txt" "$work/sample.shi" || fail "build of sample.txt"
[ "$(stat -c %s "$work/sample.shi")" = 13052 ] || fail "sample.shi is not 13052 bytes"

for m in "$work/sample.shi" "$fixtures/hostile.shi"; do
  "$tool" map dump "$m" > "$work/dump.json" || fail "dump of $m"
  "$tool" map build "$work/dump.json" "$work/again.shi" || fail "build of the dump of $m"
  cmp "$m" "$work/again.shi" || fail "$m does not survive dump and build"
done

# The text level put what it says where it belongs.
"$tool" map dump "$work/sample.shi" > "$work/s.json"
python3 - "$work/s.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert abs(d["MaxBallSpeed"] - 6) < 1e-6 and d["musicName"] == "tamzo1.ogg", d["musicName"]
assert d["herbeOverlay"] == "herbe.png"
w = d["WallOfBricks"]
assert len(w) == 200
c = w[1]
assert (c["sourceX"], c["sourceY"], c["sourceX2"], c["sourceY2"]) == (0, 0, 50, 50)
assert (c["posX"], c["posY"], c["posX2"], c["posY2"]) == (250, 50, 300, 100)
assert (c["Resistance"], c["bonusID"], c["alive"], c["isBrick"]) == (2, 3, True, True)
assert c["HalfBrickWidth"] == 25 and c["BrickHeight"] == 50
assert w[2]["Resistance"] == 999 and w[2]["sourceX"] == 150
assert w[3]["bonusID"] == 23 and w[3]["sourceY2"] == 75
s = w[150]
assert (s["posX2"], s["posY2"], s["sourceY"]) == (510, 150, 50)
assert w[0]["bonusID"] == -1 and w[0]["Resistance"] == 0
assert not w[4]["isBrick"] and w[4]["bonusID"] == -1
PY

for bad in bad_unknown_piece bad_option; do
  if "$tool" map build "$fixtures/$bad.txt" "$work/bad.shi" 2> "$work/err"; then fail "$bad was accepted"; fi
  grep -q "$bad.txt:2\|$bad.txt:1" "$work/err" || fail "$bad: no line number in: $(cat "$work/err")"
  [ ! -e "$work/bad.shi" ] || fail "$bad wrote a file"
done
# A malformed or out-of-range float in a dump is refused with its line, and a huge array is
# refused before it takes more than a few times its size in memory.
"$tool" map dump "$work/sample.shi" > "$work/s.json"
for case in '"Gravity": "0xzzzzzzzz"' '"Gravity": "0x7fc0000"' '"Gravity": 1e39'; do
  sed "s/\"Gravity\": [^,]*/$case/" "$work/s.json" > "$work/badnum.json"
  if "$tool" map build "$work/badnum.json" "$work/bad.shi" 2> "$work/err"; then fail "accepted $case"; fi
  grep -q "Gravity.*at line 2" "$work/err" || fail "$case: $(cat "$work/err")"
done
python3 -c "import sys; sys.stdout.write('{\"Gravity\": [' + ','.join(['0'] * 5000000) + ']}')" > "$work/huge.json"
if "$tool" map build "$work/huge.json" "$work/bad.shi" 2> "$work/err"; then fail "a huge array was accepted"; fi
grep -q "too many values" "$work/err" || fail "huge array: $(cat "$work/err")"
[ ! -e "$work/bad.shi" ] || fail "a refused dump wrote a file"
if "$tool" map dump "$fixtures/short.shi" > /dev/null 2> "$work/err"; then fail "a short file was dumped"; fi
grep -q 13051 "$work/err" || fail "short file: $(cat "$work/err")"
echo "map tool: ok"
