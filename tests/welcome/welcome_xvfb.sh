#!/usr/bin/env bash
# welcome_xvfb.sh MODE BINDIR XCLOSE [PROGRAM]
#   french_ok: the welcome dialog opens with the English texts, ignores Escape and its close box,
#              shows the French texts once FRANCAIS is selected, and Ok opens the game window
#              with the preferences saved.
#   quit:      Quit ends the program with exit code 0 before any game window exists.
# The dialog reports what it shows through TAMZO_UI_TRACE; buttons are clicked at the places the
# dialog template gives them (dialog units: x * 6 / 4, y * 13 / 8).
set -u
here="$(cd "$(dirname "$0")" && pwd)"
mode="$1"; bin="$2"; xclose="$3"; prog="${4:-tamzo-release}"
. "$here/../smoke/xvfb_lib.sh"
start_xvfb || exit 1
work=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; stop_xvfb; rm -rf "$work"; }
trap cleanup EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

# A game folder of its own, so the preferences written here touch nothing else.
ln -s "$(readlink -f "$bin/data")" "$work/data"
cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"
cp "$bin/$prog" "$work/$prog"

# shown KEY: the last value the welcome dialog showed for KEY.
shown() { grep "^welcome\.$1=" "$work/trace" 2>/dev/null | tail -n1 | cut -d= -f2-; }
# wait_name WID TEXT SECONDS: waits until the window is titled TEXT.
wait_name() {
  local i
  for i in $(seq $(( $3 * 10 ))); do
    [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
OK_X=$(( (220 + 25) * 6 / 4 )); BTN_Y=$(( (95 + 8) * 13 / 8 ))
QUIT_X=$(( (160 + 25) * 6 / 4 ))

game_title=$(ini_get DATA windowname)
title_en=$(ini_get ENGLISH TITLE); title_fr=$(ini_get FRANCAIS TITLE)

TAMZO_UI_TRACE="$work/trace" SDL_AUDIODRIVER=dummy "$work/$prog" >"$work/out.log" 2>&1 &
pid=$!
wid=$(wait_window "^$(regex "$title_en")\$" 15)
check "the welcome dialog opens titled '$title_en'" '[ -n "$wid" ]'
if [ -z "$wid" ]; then cat "$work/out.log"; echo "$pass passed, $fail failed"; exit 1; fi
check "it lists the languages in order (got '$(shown items)')" '[ "$(shown items)" = "ENGLISH|FRANCAIS" ]'
check "its Ok button reads the English PLAY text" '[ "$(shown ok)" = "$(ini_get ENGLISH PLAY)" ]'

case "$mode" in
french_ok)
  # Escape and the close box leave the dialog up.
  xdotool windowfocus "$wid"; sleep 0.2
  xdotool key Escape
  "$xclose" "$wid"
  sleep 1
  check "Escape and the close box do nothing" \
    'kill -0 $pid 2>/dev/null && xwininfo -id "$wid" >/dev/null 2>&1 && ! grep -q "^welcome.end=" "$work/trace"'

  # The list has the focus: Down selects the second language.
  xdotool windowfocus "$wid"; sleep 0.2
  xdotool key Down
  check "the title turns French ('$title_fr')" 'wait_name "$wid" "$title_fr" 5'
  for k in PLAY:ok QUIT:quit FULLSCREEN:fullscreen HELP:help PLOCK:plock LANGUAGELABEL:label; do
    want=$(ini_get FRANCAIS "${k%%:*}"); got=$(shown "${k##*:}")
    check "${k%%:*} is shown in French ('$want', got '$got')" '[ "$got" = "$want" ]'
  done

  click "$wid" "$OK_X" "$BTN_Y"
  game=$(wait_window "^$(regex "$game_title")\$" 20)
  check "Ok leads to the game window '$game_title'" '[ -n "$game" ]'
  check "the dialog is gone" '! xwininfo -id "$wid" >/dev/null 2>&1'
  prefs=$(od -An -tx1 -N9 "$work/bprefs.raw" 2>/dev/null | tr -s ' ' | sed 's/^ //')
  check "the preferences say window, FRANCAIS, no lock (got '$prefs')" '[ "$prefs" = "01 00 00 00 01 00 00 00 00" ]'
  [ -n "$game" ] && "$xclose" "$game"
  ;;
quit)
  click "$wid" "$QUIT_X" "$BTN_Y"
  seen_game=""
  for _ in $(seq 100); do
    [ -n "$(xdotool search --onlyvisible --name "^$(regex "$game_title")\$" 2>/dev/null)" ] && seen_game=yes
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  check "no game window ever appears" '[ -z "$seen_game" ]'
  check "nothing is saved" '[ ! -e "$work/bprefs.raw" ]'
  check "the dialog ended with Quit" 'grep -q "^welcome.end=1$" "$work/trace"'
  ;;
*) echo "unknown mode $mode"; exit 2 ;;
esac

finish_run
