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

SDL_AUDIODRIVER=dummy "$work/$prog" >"$work/out.log" 2>&1 &
pid=$!
# The welcome dialog comes first: Return presses its default button (Ok).
if wid=$(wait_window "Welcome|Bienvenue" 5); then
  xdotool windowactivate "$wid" 2>/dev/null; xdotool key --window "$wid" Return
fi
game=$(wait_window "^$title\$" 20)
check "the game window appears with the title '$title'" '[ -n "$game" ]'
if [ -n "$game" ]; then
  geo=$(xwininfo -id "$game" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
  check "client area is 800x600 (got $geo)" '[ "$geo" = "800x600" ]'
  sleep 2
  check "the program is still running" 'kill -0 $pid 2>/dev/null'
  import -window "$game" "$work/shot.png" 2>/dev/null && cp "$work/shot.png" "${SMOKE_SHOT:-/dev/null}" 2>/dev/null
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
