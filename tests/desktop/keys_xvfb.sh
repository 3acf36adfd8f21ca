#!/usr/bin/env bash
# Keys by their labels, under Xvfb with a window manager: in a game, the key labelled P pauses
# on the us, fr (AZERTY), de (QWERTZ) and us dvorak layouts, switched with setxkbmap while the
# game runs; under Dvorak the key in QWERTY's P place (labelled L) does not. During the pause,
# the window hidden and shown again shows the paused frame, not an empty window.
# What the game read comes from the back end's trace (TAMZO_TRACE): "key 80 down" is P.
# usage: keys_xvfb.sh BUILD_DIR SOURCE_DIR
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; src="$2"
. "$here/../smoke/xvfb_lib.sh"
. "$here/game_lib.sh"
command -v setxkbmap >/dev/null || { echo "FAIL: setxkbmap is needed (scripts/deps --test installs x11-xkb-utils)"; exit 1; }
begin_game_test 1280x1024
setxkbmap -layout us

start_game keys TAMZO_SCALE=1
trace="$work/keys.trace"
[ -n "$GAME" ] || { echo "FAIL: no game window"; exit 1; }
point "$GAME" 400 225; xdotool click 1
for _ in $(seq 50); do grep -q "^screen game" "$trace" && break; sleep 0.1; done
check "Play starts a game" 'grep -q "^screen game" "$trace"'
sleep 1
# tap KEYSYM: one press of the key that carries that label on the current layout.
tap() { xdotool windowfocus "$GAME" 2>/dev/null; sleep 0.1; xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep 0.3; }
p_reads() { grep -c "^key 80 down" "$trace"; }
for layout in "us" "fr" "de" "us dvorak"; do
  maps=$(grep -c "^keymap changed" "$trace")
  # shellcheck disable=SC2086
  setxkbmap -layout ${layout% *} $( [ "${layout#* }" != "$layout" ] && echo "-variant ${layout#* }" )
  for _ in $(seq 30); do [ "$(grep -c "^keymap changed" "$trace")" -gt "$maps" ] && break; sleep 0.1; done
  [ "$layout" = us ] || check "$layout: the game hears of the new layout" '[ "$(grep -c "^keymap changed" "$trace")" -gt "$maps" ]'
  before=$(p_reads)
  tap p   # pauses
  check "$layout: the key labelled P reads as P" '[ "$(p_reads)" -gt "$before" ]'
  if [ "$layout" = "us dvorak" ]; then
    # Paused now: the window hidden and shown again must show the paused frame.
    shot "$GAME" "$work/paused.png"
    xdotool windowminimize "$GAME"; sleep 0.5
    xdotool windowactivate "$GAME" 2>/dev/null || xdotool windowmap "$GAME"; sleep 0.8
    shot "$GAME" "$work/shown.png"
    diff=$(compare -metric AE "$work/paused.png" "$work/shown.png" null: 2>&1)
    colours=$(identify -format %k "$work/shown.png" 2>/dev/null)
    check "the paused frame is shown again after the window was hidden ($diff pixels differ, $colours colours)" \
      '[ "$diff" = 0 ] && [ "${colours:-0}" -gt 50 ]'
  fi
  before=$(p_reads)
  tap p   # resumes
  check "$layout: and again to resume" '[ "$(p_reads)" -gt "$before" ]'
  if [ "$layout" = "us dvorak" ]; then
    before=$(p_reads)
    tap l   # the key in QWERTY's P place
    check "us dvorak: the key in QWERTY's P place (labelled L) is not P" '[ "$(p_reads)" -eq "$before" ]'
  fi
done
check "the game went on, on the same screen" '[ "$(grep "^screen " "$trace" | tail -n1 | cut -d" " -f2)" = game ] && kill -0 $GAME_PID'
stop_game
setxkbmap -layout us

end_game_test
