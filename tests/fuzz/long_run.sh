#!/usr/bin/env bash
# The long headless run: the demo and played games on every level of the game-loop fixture,
# 100000 presented frames or more in all, with no sanitizer report and every run ending well.
# Usage: tests/fuzz/long_run.sh BUILD_DIR [MIN_FRAMES]   (meant for the sanitizer build)
set -u
bin="$1/tamzo-headless"
min="${2:-100000}"
src="$(cd "$(dirname "$0")/../.." && pwd)"
[ -x "$bin" ] || { echo "long_run: no $bin" >&2; exit 2; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$src/tests/fixtures/game2/root" "$work/root"
# All four fixture levels in a row (the fixture itself plays two).
sed -i 's/^levelcount=.*/levelcount=4/' "$work/root/Tamzo.ini"

jobs="${TAMZO_JOBS:-${TAMZO_BUILD_JOBS:-$(( $(nproc) > 2 ? $(nproc) / 2 : 1 ))}}"
runs=0
run() {   # NAME ARGS...   (in the background; its result lands in NAME.result)
  local name="$1"; shift
  (
    "$bin" --root "$work/root_$name" --hash-log "$work/$name.hash" "$@" >"$work/$name.out" 2>&1
    rc=$?
    frames=$(wc -l < "$work/$name.hash" 2>/dev/null || echo 0)
    if [ $rc -ne 0 ] || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$work/$name.out"; then
      echo "FAIL $frames $name exit $rc" > "$work/$name.result"
    else
      echo "ok $frames $name" > "$work/$name.result"
    fi
  ) &
}
# Each run has a folder of its own: the runs save their preferences and scores side by side.
prepare() { cp -r "$work/root" "$work/root_$1"; }

# A player who sweeps the bat to and fro at its own pace, launches the ball, pauses now and then,
# and types a name if the score enters the table.
script() {   # PERIOD FRAMES
  awk -v p="$1" -v n="$2" 'BEGIN {
    pi = 3.14159265;
    for (f = 0; f < n; f += 3) {
      printf "%d mouse %d 560\n", f, 478 + 300 * sin(2 * pi * f / p);
      if (f % 90 == 60) printf "%d click\n", f;
      # P pauses (the pause presents its label as frame f + 1), is released, pressed and
      # released again: the game goes on.
      if (f % 4000 == 2000) printf "%d key P down\n%d+30 key P up\n%d+500 key P down\n%d+530 key P up\n", f, f + 1, f + 1, f + 1;
    }
    printf "%d text ABC\n%d tap RETURN\n%d click 330 500\n", n / 2, n / 2 + 5, n / 2 + 10;
  }' > "$work/script_$1.txt"
  echo "$work/script_$1.txt"
}

total() { cat "$work"/*.result 2>/dev/null | awk '{ t += $2 } END { print t + 0 }'; }

for level in 1 2 3 4; do
  prepare "demo$level"
  run "demo$level" --demo "$level"
  runs=$((runs + 1))
done
period=97
while :; do
  wait
  [ "$(total)" -ge "$min" ] && break
  [ "$runs" -ge 400 ] && break
  for ((k = 0; k < jobs; k++)); do
    level=$(( (runs % 4) + 1 ))
    name="game${level}_p$period"
    prepare "$name"
    s=$(script "$period" 30000)
    run "$name" --game "$level" --script "$s" --frames 30000
    runs=$((runs + 1))
    period=$((period + 38))
  done
done
wait

failures=$(cat "$work"/*.result | grep -c '^FAIL' || true)
for f in "$work"/*.result; do
  read -r state frames name rest < "$f"
  if [ "$state" = FAIL ]; then
    echo "FAIL: $name ($frames frames, $rest)"
    grep -m 30 -E -A12 'runtime error|ERROR|SUMMARY' "$work/$name.out"
  fi
done
echo "long_run: $runs runs, $(total) frames, $failures failed"
[ "$failures" -eq 0 ] && [ "$(total)" -ge "$min" ]
