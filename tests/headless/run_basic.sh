#!/usr/bin/env bash
# The headless program starts, presents frames until the script closes its window, runs its
# shutdown once and exits 0; the same run twice gives the same frames.
set -u
bin="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# Each run gets a game folder of its own: the game's data and Tamzo.ini, and no player files, so
# that nothing is written beside the build and no saved preferences or scores change the run.
fixture() {   # NAME
  mkdir "$work/$1"
  ln -s "$src/data" "$work/$1/data"
  cp "$src/data/Tamzo.ini" "$work/$1/Tamzo.ini"
  echo "$work/$1"
}
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
printf '0 mouse 400 300\n40 close\n' > "$work/script.txt"
for run in 1 2; do
  "$bin/tamzo-headless" --root "$(fixture root$run)" --script "$work/script.txt" --hash-log "$work/hash$run.txt" --dump-exit "$work/dump$run.json" >"$work/out$run.txt" 2>&1
  rc=$?
  check "run $run exits 0 (got $rc)" '[ $rc -eq 0 ]'
done
frames=$(wc -l < "$work/hash1.txt")
check "frames were presented until the close (got $frames)" '[ "$frames" -ge 40 ] && [ "$frames" -le 42 ]'
check "shutdown ran once" '[ "$(grep -o "FreeEverything done" "$work/dump1.json" | wc -l)" -eq 1 ]'
check "start-up reached the pointer" 'grep -q "InitialiseCursors OK" "$work/dump1.json"'
check "two runs give the same frames" 'cmp -s "$work/hash1.txt" "$work/hash2.txt"'
# Quitting the welcome dialog ends the program before any frame.
"$bin/tamzo-headless" --root "$(fixture rootq)" --option welcome=quit --frames 100 --hash-log "$work/hq.txt" --dump-exit "$work/dq.json" >/dev/null 2>&1
rc=$?
check "quit from the welcome dialog exits 0 (got $rc)" '[ $rc -eq 0 ]'
check "no frame after quitting the welcome dialog" '[ ! -s "$work/hq.txt" ]'
check "the player files land in the run's own folder" '[ -f "$work/root1/bprefs.raw" ]'
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
