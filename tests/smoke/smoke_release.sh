#!/usr/bin/env bash
# The real game under Xvfb: the window opens at 800 x 600 with the ini's title, the menu runs,
# and closing the window ends the program with exit code 0.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; xclose="$2"; prog="${3:-tamzo-release}"
. "$here/xvfb_lib.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

work=$(mktemp -d)
ln -s "$(readlink -f "$bin/data")" "$work/data"
cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"
cp "$bin/$prog" "$work/$prog"
title=$(sed -n 's/^windowname=\(.*\)$/\1/p' "$work/Tamzo.ini" | head -n1 | tr -d '\r')

# At 1:1 (the automatic size, the largest that fits, is tested in tests/desktop).
TAMZO_SCALE=1 SDL_AUDIODRIVER=dummy "$work/$prog" >"$work/out.log" 2>&1 &
pid=$!
# The welcome dialog comes first: Return presses its default button (Ok).
if wid=$(wait_window "Welcome|Bienvenue" 5); then
  # Focus the dialog, then type Return through the server (a key sent to one window can be
  # left held when that window closes at once).
  timeout 5 xdotool windowfocus "$wid" 2>/dev/null; sleep 0.2; timeout 5 xdotool key Return 2>/dev/null
fi
game=$(wait_window "^$title\$" 20)
check "the game window appears with the title '$title'" '[ -n "$game" ]'
if [ -n "$game" ]; then
  # Let start-up settle, then look the window up again: a window found early may be replaced.
  sleep 2
  game=$(wait_window "^$title\$" 10)
  geo=$(xwininfo -id "$game" 2>/dev/null | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
  check "client area is 800x600 (got $geo)" '[ "$geo" = "800x600" ]'
  check "the program is still running" 'kill -0 $pid 2>/dev/null'
  if [ -n "${SMOKE_SHOT:-}" ]; then timeout 10 import -window root "$SMOKE_SHOT" 2>/dev/null; fi
  "$xclose" "$game"
fi
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  check "the program ends when its window is closed" false
  kill -9 $pid
else
  wait $pid; rc=$?
  check "exit code 0 (got $rc)" '[ $rc -eq 0 ]'
fi
[ "$fail" -eq 0 ] || cat "$work/out.log"
rm -rf "$work"
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
