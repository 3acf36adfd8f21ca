#!/usr/bin/env bash
# A French player's run of the real game under Xvfb with a window manager: the welcome dialog
# switched to FRANCAIS shows every text in French, then the menu, the options, a game with its
# pause, the game-over screen, the demo and the high-score table are screenshotted and checked
# for English words (check_shots.py compares them with both languages' pictures and lettering).
# usage: french_xvfb.sh BUILD_DIR SOURCE_DIR [SHOT_DIR]   (SHOT_DIR: keep the screenshots there)
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; src="$2"; keep="${3:-}"
. "$here/../smoke/xvfb_lib.sh"
start_xvfb 1280x1024 || exit 1
start_wm || { stop_xvfb; exit 1; }
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  stop_wm; stop_xvfb; rm -rf "$work"
}
trap cleanup EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

# A portable copy of its own: the game's data, one level with a row of crates (a game lasts).
/usr/bin/python3 "$src/tests/frontend/make_root.py" "$src" "$work" 1 --wall 1 || exit 1
cp "$bin/tamzo-release" "$work/"
shots="$work/shots"; mkdir -p "$shots"

shown() { grep "^welcome\.$1=" "$work/ui.trace" 2>/dev/null | tail -n1 | cut -d= -f2-; }
screen_seen() { grep -c "^screen $1" "$work/game.trace" 2>/dev/null || true; }
# wait_screen NAME COUNT SECONDS: until the game has entered screen NAME COUNT times.
wait_screen() {
  local i
  for i in $(seq $(( $3 * 10 ))); do
    [ "$(screen_seen "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
shot() { import -window "$1" "$shots/$2" 2>/dev/null; }
# key NAME: held for a while, as a player presses it (the game reads the key's state each frame).
key() { xdotool windowfocus "$game" 2>/dev/null; xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.2; }
# at X Y: the pointer to game coordinates (the window is 800 x 600 at scale 1).
at() { xdotool mousemove --window "$game" "$1" "$2"; sleep 0.2; }
press() { at "$1" "$2"; xdotool click 1; }
# Parks the pointer over a part of each screen without words, clear of every button.
park() { at 790 150; }

title=$(ini_get DATA windowname)
TAMZO_UI_TRACE="$work/ui.trace" TAMZO_TRACE="$work/game.trace" TAMZO_SCALE=1 SDL_AUDIODRIVER=dummy \
  "$work/tamzo-release" >"$work/out.log" 2>&1 &
pid=$!

# ---- the welcome dialog, switched to French (the list has the focus) -----------------------
wid=$(wait_window "^$(regex "$(ini_get ENGLISH TITLE)")\$" 15)
check "the welcome dialog opens" '[ -n "$wid" ]'
if [ -n "$wid" ]; then
  xdotool windowfocus "$wid"; sleep 0.3
  xdotool key Down
  for _ in $(seq 50); do [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$(ini_get FRANCAIS TITLE)" ] && break; sleep 0.1; done
  sleep 0.3
  import -window "$wid" "$shots/welcome.png" 2>/dev/null
  for k in TITLE:title PLAY:ok QUIT:quit FULLSCREEN:fullscreen HELP:help PLOCK:plock LANGUAGELABEL:label; do
    want=$(ini_get FRANCAIS "${k%%:*}"); got=$(shown "${k##*:}")
    check "the dialog's ${k%%:*} reads '$want' (got '$got')" '[ -n "$want" ] && [ "$got" = "$want" ]'
  done
  xdotool mousemove --window "$wid" $(( (220 + 25) * 6 / 4 )) $(( (95 + 8) * 13 / 8 )) click 1
fi

# ---- the menu and the options ------------------------------------------------------------------
wait_screen menu 1 20
sleep 0.5
game=$(wait_window "^$(regex "$title")\$" 20)
check "the game window opens on the menu" '[ -n "$game" ] && [ "$(screen_seen menu)" -ge 1 ]'
if [ -n "$game" ]; then
  park; sleep 0.3; shot "$game" menu.png
  press 400 400
  wait_screen options 1 5; park; sleep 0.5; shot "$game" options.png
  press 400 510
  wait_screen menu 2 5

  # ---- a game, its pause, Escape, the game-over screen ----------------------------------------
  press 400 225
  wait_screen game 1 5
  sleep 2
  key p; sleep 0.3
  shot "$game" pause.png
  key p
  key Escape
  wait_screen gameover 1 10; park; sleep 1.5
  shot "$game" gameover.png
  check "the score did not enter the table: game over" '[ "$(screen_seen gameover)" -ge 1 ]'
  press 400 300
  wait_screen menu 3 10

  # ---- left alone: the demo (Escape ends it), then the high-score table -----------------------
  park
  wait_screen demo 1 15; sleep 2
  shot "$game" demo.png
  key Escape
  wait_screen menu 4 10; park
  # (the end of the game named the screen once already, on its way to the game over)
  wait_screen highscores 2 15; sleep 1.5
  shot "$game" scores.png
  check "the demo and the table came in turn" '[ "$(screen_seen demo)" -ge 1 ] && [ "$(screen_seen highscores)" -ge 2 ]'
fi

/usr/bin/python3 "$here/check_shots.py" "$src" "$shots" >"$work/shots.log" 2>&1
rc=$?
sed 's/^/  /' "$work/shots.log"
check "the screenshots show the French pictures and lettering, not the English" '[ $rc -eq 0 ]'
if [ -n "$keep" ]; then mkdir -p "$keep"; cp "$shots"/*.png "$keep/" 2>/dev/null; fi

[ -n "$game" ] && "$bin/tests/tamzo_xclose" "$game" 2>/dev/null
finish_run
