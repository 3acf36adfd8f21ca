#!/usr/bin/env bash
# The real game under Xvfb, on a 2048 x 1536 screen:
#  - at scale 1 the window is 800 x 600, at scale 2 (asked, and chosen by "auto") 1600 x 1200,
#    and the scale-2 picture is the scale-1 picture with every pixel doubled (sharp pixels);
#  - at scale 2 a click where Play is drawn starts a game, a click at Play's scale-1 position
#    does not (the pointer is mapped to game pixels);
#  - during the game, Alt+Enter and F11 switch to full screen and back, and the game is never
#    told of those keys (no message, no key read as down) and stays in its game.
# What the game was told comes from the back end's trace (TAMZO_TRACE).
# usage: desktop_xvfb.sh BUILD_DIR SOURCE_DIR [SHOT_DIR]   (SHOT_DIR: keep the screenshots there)
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; src="$2"; shots="${3:-}"
. "$here/../smoke/xvfb_lib.sh"
W=2048; H=1536
start_xvfb "${W}x${H}" || exit 1
# A window manager, as on a desktop: full screen is asked of it, and it frames the window.
WM_PID=""
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
else
  echo "FAIL: openbox is needed (scripts/deps installs it)"; stop_xvfb; exit 1
fi
stop_wm() { [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null || true; }
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] && echo "work folder: $work"
trap 'stop_game; stop_wm; stop_xvfb; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

# A portable copy of its own (the game's data, one level with a row of crates), so the player
# files and scale.cfg of this test stay here and a game lasts.
/usr/bin/python3 "$src/tests/frontend/make_root.py" "$src" "$work" 1 --wall 1 || exit 1
cp "$bin/tamzo-release" "$work/"
title=$(sed -n 's/^windowname=\(.*\)$/\1/p' "$work/Tamzo.ini" | head -n1 | tr -d '\r')

GAME_PID=""
stop_game() {
  [ -n "$GAME_PID" ] || return 0
  kill "$GAME_PID" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
}
# start_game LABEL [ENV=VALUE...]: starts the game, answers the welcome dialog, sets $GAME.
start_game() {
  local label="$1"; shift
  rm -f "$work/$label.trace"
  env -u TAMZO_SCALE "$@" TAMZO_TRACE="$work/$label.trace" SDL_AUDIODRIVER=dummy \
    "$work/tamzo-release" >"$work/$label.out" 2>&1 &
  GAME_PID=$!
  local wid
  # The welcome dialog's Ok button (a click: a key would still be down when the game starts).
  if wid=$(wait_window "Welcome|Bienvenue" 10); then
    sleep 0.3; xdotool mousemove --window "$wid" $(( (220 + 25) * 6 / 4 )) $(( (95 + 8) * 13 / 8 )) click 1
  fi
  # The menu is up once its screen is named in the trace; only then is the window final (the
  # renderer may make the window again).
  for _ in $(seq 200); do grep -q "^screen menu" "$work/$label.trace" 2>/dev/null && break; sleep 0.1; done
  sleep 0.5
  GAME=$(wait_window "^$title\$" 20)
}
geometry() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}'; }
# point WINDOW X Y: moves the pointer to client-area coordinates.
point() { xdotool mousemove --window "$1" "$2" "$3"; sleep 0.3; }
shot() { import -window "$1" "$2" 2>/dev/null; }

# ---- scale 1 and scale 2: window size and the picture -------------------------------------
for s in 1 2; do
  start_game "scale$s" TAMZO_SCALE=$s
  check "scale $s: the game window appears" '[ -n "$GAME" ]'
  if [ -n "$GAME" ]; then
    check "scale $s: the window is $((800*s))x$((600*s)) (got $(geometry "$GAME"))" \
      '[ "$(geometry "$GAME")" = "$((800*s))x$((600*s))" ]'
    # The pointer over the same game pixel, clear of every button, in both pictures.
    point "$GAME" $((700*s)) $((60*s))
    shot "$GAME" "$work/menu-scale$s.png"
    check "scale $s: a screenshot was taken" '[ -s "$work/menu-scale$s.png" ]'
  fi
  stop_game
done
if [ -s "$work/menu-scale1.png" ] && [ -s "$work/menu-scale2.png" ]; then
  convert "$work/menu-scale1.png" -sample 200% "$work/doubled.png"
  diff=$(compare -metric AE "$work/doubled.png" "$work/menu-scale2.png" null: 2>&1)
  check "scale 2 shows every game pixel as a sharp 2x2 block ($diff pixels differ)" '[ "$diff" = "0" ]'
  colours=$(identify -format %k "$work/menu-scale1.png")
  check "the menu was drawn, not a blank window ($colours colours)" '[ "$colours" -gt 50 ]'
fi
if [ -n "$shots" ]; then
  mkdir -p "$shots"; cp "$work/menu-scale1.png" "$work/menu-scale2.png" "$shots/" 2>/dev/null
fi

# "auto" (the default, here from scale.cfg) takes the largest window that fits: 2x on this screen.
echo auto >"$work/scale.cfg"
start_game auto
check "auto: the window is 1600x1200 (got $(geometry "$GAME"))" '[ "$(geometry "$GAME")" = "1600x1200" ]'
stop_game
echo 3 >"$work/scale.cfg"
start_game toobig
check "a scale that does not fit is lowered to 2 (got $(geometry "$GAME"))" '[ "$(geometry "$GAME")" = "1600x1200" ]'
stop_game
rm -f "$work/scale.cfg"

# ---- scale 2: a click on Play, then the mode switch during the game ------------------------
start_game play TAMZO_SCALE=2
trace="$work/play.trace"
if [ -n "$GAME" ]; then
  # Play's hot spot is (350, 207)-(447, 243) in game pixels. Its scale-1 place is another part
  # of the menu at scale 2: nothing starts there.
  point "$GAME" 400 225; xdotool click 1; sleep 1
  check "a click at Play's scale-1 place starts nothing" '! grep -q "^screen game" "$trace"'
  point "$GAME" 800 450; xdotool click 1
  for _ in $(seq 50); do grep -q "^screen game" "$trace" && break; sleep 0.1; done
  check "a click on Play at scale 2 starts a game" 'grep -q "^screen game" "$trace"'
  sleep 1
  xdotool windowfocus "$GAME" 2>/dev/null; sleep 0.3
  before=$(wc -l <"$trace")
  want=fullscreen
  for keys in alt+Return alt+Return F11 F11; do
    xdotool key --delay 80 "$keys"
    # Full screen and back go through the window manager: wait (up to 10 s, a sanitized build
    # on a busy machine is slow) until the game has switched and the window has its new size.
    [ "$want" = fullscreen ] && want_geo="${W}x${H}" || want_geo=1600x1200
    for _ in $(seq 100); do
      sleep 0.1
      if grep -q "^mode fullscreen" <(tail -n +$((before+1)) "$trace" | grep "^mode" | tail -n1); then
        now=fullscreen; else now=window; fi
      geo=$(geometry "$GAME")
      [ "$now" = "$want" ] && [ "$geo" = "$want_geo" ] && break
    done
    sleep 0.3
    [ "$want" = fullscreen ] && want=window || want=fullscreen
    echo "$keys -> $now $geo" >>"$work/switches.txt"
  done
  check "Alt+Enter, Alt+Enter, F11, F11 switch full screen, window, full screen, window ($(tr '\n' ';' <"$work/switches.txt"))" \
    '[ "$(tr "\n" ";" <"$work/switches.txt")" = "alt+Return -> fullscreen ${W}x${H};alt+Return -> window 1600x1200;F11 -> fullscreen ${W}x${H};F11 -> window 1600x1200;" ]'
  after=$(tail -n +$((before+1)) "$trace")
  # Return would be the character 13 (kind 3) and F11 the key 0x7A = 122 (kind 5).
  check "the game got no message for the keys: $(echo "$after" | grep -E '^msg (3 13|5 122|5 65658)' | head -n2)" \
    '! echo "$after" | grep -qE "^msg (3 13|5 122|5 65658)$"'
  check "the game never read Return or F11 as down" '! echo "$after" | grep -qE "^key (13|122) down$"'
  check "the game went on, on the same screen" '! echo "$after" | grep -q "^screen " && kill -0 $GAME_PID'
  if [ -n "$shots" ]; then point "$GAME" 800 1000; shot "$GAME" "$shots/game-scale2.png"; fi
fi
stop_game

[ "$fail" -eq 0 ] || { for f in "$work"/*.out; do echo "== $f"; tail -n 5 "$f"; done; }
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
