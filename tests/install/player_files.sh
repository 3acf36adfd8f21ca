#!/usr/bin/env bash
# Where a portable copy keeps the player's files. The copy is a folder holding tamzo-headless,
# Tamzo.ini and data/, run without --root so the game finds itself beside its executable.
#   writable folder:  bprefs.raw, al.raw, prefvol.raw and hiscores.raw stay beside the program,
#                     nothing goes to the user's folder, and the next run reads them back;
#   read-only folder: the same files go to XDG_DATA_HOME/tamzo/, none beside the program, and
#                     the next run reads them back from there.
# The read-only folder is a real read-only bind mount in a private mount namespace (unshare),
# so the kernel refuses every write, for root too; without namespaces, a non-root user gets a
# folder without write permission instead.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
py=/usr/bin/python3; [ -x "$py" ] || py=python3

# Screen positions in the menu and the options screen.
OPTIONS="400 400"; MUSIC_UP="630 178"; MUSIC_DOWN="494 178"; SOUND_UP="630 240"
RESET="550 378"; OPTIONS_BACK="400 510"
FILES="bprefs.raw al.raw prefvol.raw hiscores.raw"

volumes() { [ -f "$1" ] && od -An -t d4 -N 8 "$1" | tr -s ' ' | sed 's/^ //'; }
make_copy() {   # DIR
  "$py" "$src/tests/frontend/make_root.py" "$src" "$1" 1 --wall 1 || return 1
  cp "$bin/tamzo-headless" "$1/"
}

if unshare -rm true 2>/dev/null; then
  readonly_mode=namespace
elif [ "$(id -u)" -ne 0 ]; then
  readonly_mode=permissions
else
  echo "SKIP: no mount namespace for a read-only folder, and root ignores permissions"; exit 77
fi

# run_copy DIR XDG readonly|writable LABEL SCRIPT [FRAMES]
run_copy() {
  local dir="$1" xdg="$2" mode="$3" label="$4" frames="${6:-400}"
  printf '%b' "$5" >"$work/$label.script"
  local cmd=(env -u TAMZO_SCALE HOME="$work/home" XDG_DATA_HOME="$xdg" "$dir/tamzo-headless"
             --script "$work/$label.script" --frames "$frames" --hash-log "$work/$label.hash"
             --msg-log "$work/$label.msg")
  rm -f "$work/$label.hash"
  if [ "$mode" = writable ]; then
    "${cmd[@]}" >"$work/$label.out" 2>&1
  elif [ "$readonly_mode" = namespace ]; then
    unshare -rm sh -c 'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" "$1" && shift && exec "$@"' \
      sh "$dir" "${cmd[@]}" >"$work/$label.out" 2>&1
  else
    chmod a-w "$dir"; "${cmd[@]}" >"$work/$label.out" 2>&1; local rc=$?; chmod u+w "$dir"; return $rc
  fi
}

mkdir -p "$work/home"
# Options: music and sound one step up, reset the scores (the default table, level 1), back.
first="5 click $OPTIONS\n20 click $MUSIC_UP\n30 click $SOUND_UP\n40 click $RESET\n60 click $OPTIONS_BACK\n80 close\n"
# Next time: music one step down from what was saved, then idle until the table has been shown.
again="5 click $OPTIONS\n20 click $MUSIC_DOWN\n40 click $OPTIONS_BACK\n"

for mode in writable readonly; do
  copy="$work/$mode-copy"; xdg="$work/$mode-xdg"; user="$xdg/tamzo"
  make_copy "$copy" || { echo "FAIL: cannot build the copy"; exit 1; }
  if [ "$mode" = writable ]; then keep="$copy"; other="$user"; else keep="$user"; other="$copy"; fi

  run_copy "$copy" "$xdg" "$mode" "$mode-1" "$first"
  check "$mode: the first run exits 0" '[ $? -eq 0 ]'
  # The reset asks first (answered yes); nothing else is shown.
  check "$mode: only the reset question: $(cat "$work/$mode-1.msg" 2>/dev/null)" \
    '[ "$(cut -d"|" -f1 "$work/$mode-1.msg" 2>/dev/null)" = "Reset scores" ]'
  for f in $FILES; do
    check "$mode: $f is saved in ${keep#$work/}" '[ -f "$keep/$f" ]'
    check "$mode: no $f in ${other#$work/}" '[ ! -e "$other/$f" ]'
  done
  check "$mode: no temporary file is left" '[ -z "$(find "$copy" "$xdg" -name "*.tmp" 2>/dev/null)" ]'
  [ "$mode" = writable ] && check "writable: the user's folder is not even made" '[ ! -e "$user" ]'
  check "$mode: the volumes were saved (got $(volumes "$keep/prefvol.raw"))" '[ "$(volumes "$keep/prefvol.raw")" = "6 9" ]'

  # A table of our own in place of the saved one: the table shown when idle is saved again
  # unchanged only if it was read from there (a table not found is saved as the defaults).
  "$py" - "$keep/hiscores.raw" <<'PY'
import struct, sys
with open(sys.argv[1], "wb") as f:
    for i in range(9):
        rec = bytearray(260); rec[0:3] = ("Q%02d" % i).encode()
        struct.pack_into("<i", rec, 256, 90 - i); f.write(rec)
PY
  cp "$keep/hiscores.raw" "$work/fixture.raw"
  inode=$(stat -c %i "$keep/hiscores.raw")
  run_copy "$copy" "$xdg" "$mode" "$mode-2" "$again" 6000
  check "$mode: the second run exits 0" '[ $? -eq 0 ]'
  check "$mode: the saved volumes were read back (got $(volumes "$keep/prefvol.raw"))" '[ "$(volumes "$keep/prefvol.raw")" = "6 8" ]'
  check "$mode: the high-score table was shown" 'grep -q " highscores$" "$work/$mode-2.hash"'
  check "$mode: the table was read back from ${keep#$work/} and saved there again" \
    'cmp -s "$keep/hiscores.raw" "$work/fixture.raw" && [ "$(stat -c %i "$keep/hiscores.raw")" != "$inode" ]'
  for f in $FILES; do
    check "$mode: still no $f in ${other#$work/} after the second run" '[ ! -e "$other/$f" ]'
  done
done

echo "$pass passed, $fail failed (read-only folder by $readonly_mode)"
[ "$fail" -eq 0 ]
