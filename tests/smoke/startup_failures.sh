#!/usr/bin/env bash
# A broken install speaks: with each picture of the start-up (the pointer, the sprite sheet,
# the menu's pictures of the chosen language, the level arrows) missing in turn, or damaged, the
# headless program shows the game's error box naming the file and exits with a non-zero status;
# so does a welcome dialog that cannot be shown. The whole install starts and ends with 0.
# usage: startup_failures.sh BUILD_DIR
set -u
bin="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
data="$(readlink -f "$bin/data")"
printf '0 mouse 400 300\n40 close\n' >"$work/script.txt"
# run NAME [OPTION...]: a fresh game folder (every data file a link, so one can be taken away),
# then the program; sets $rc and $log.
fresh() {
  rm -rf "$work/root"; mkdir -p "$work/root"
  cp -rs "$data" "$work/root/data"
  cp "$(readlink -f "$bin/Tamzo.ini")" "$work/root/Tamzo.ini"
}
run() {
  log="$work/$1.log"; rm -f "$log"; shift
  "$bin/tamzo-headless" --root "$work/root" --script "$work/script.txt" --msg-log "$log" "$@" \
    >"$work/out.txt" 2>&1
  rc=$?
}
fresh; run whole
check "the whole install exits 0 (got $rc)" '[ $rc -eq 0 ]'
check "and shows no box ($(head -c 200 "$log" 2>/dev/null))" '[ ! -s "$log" ]'
for pic in general/curseur.PNG sprites/bigplanche.png general/ENGLISH/menu/menuplayoff.png general/ENGLISH/menu/playon.png \
           general/ENGLISH/menu/optionson.png general/ENGLISH/menu/quiton.png sprites/righton.png sprites/lefton.png; do
  fresh; rm "$work/root/data/$pic"
  run "missing-${pic//\//_}"
  check "without data/$pic: a non-zero exit (got $rc)" '[ $rc -ne 0 ]'
  check "without data/$pic: the box names it ($(head -c 160 "$log" 2>/dev/null))" \
    'grep -q "^Vexaris Error|.*missing.*root/data/$pic\$" "$log"'
done
fresh; rm "$work/root/data/general/curseur.PNG"; printf '\x89PNG\r\n\x1a\nbroken' >"$work/root/data/general/curseur.PNG"
run damaged
check "a damaged pointer picture: a non-zero exit (got $rc)" '[ $rc -ne 0 ]'
check "and a box that says it is damaged ($(head -c 160 "$log" 2>/dev/null))" 'grep -qi "^Vexaris Error|.*damaged.*curseur.PNG\$" "$log"'
fresh; run nodialog --option welcome=fail
check "a welcome dialog that cannot be shown: a non-zero exit (got $rc)" '[ $rc -ne 0 ]'
fresh; run quit --option welcome=quit
check "Quit in the welcome dialog still exits 0 (got $rc)" '[ $rc -eq 0 ]'
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
