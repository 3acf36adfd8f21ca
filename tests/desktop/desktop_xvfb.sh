#!/usr/bin/env bash
# The real game under Xvfb, on a 2048 x 1536 screen:
#  - at scale 1 the window is 800 x 600, at scale 2 1600 x 1200, and the scale-2 picture is the
#    scale-1 picture with every pixel doubled (sharp pixels); "auto" takes the largest 4:3 window
#    that fits, and so does a scale that does not fit, saying so on stderr and over the picture;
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
. "$here/game_lib.sh"
begin_game_test "${W}x${H}"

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

# "auto" (the default, here from scale.cfg) takes the largest 4:3 window that fits the screen
# with the window manager's frame, or the largest whole multiple when that is at least 80 % as
# wide: the size is worked out here from the frame the window manager reports.
expected_auto() {   # WINDOW: prints the automatic client size for this screen and frame
  local l r t b fw fh k
  # The frame is known once the window manager has framed the window.
  for _ in $(seq 50); do xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "=" && break; sleep 0.1; done
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  fw=$(( W - l - r )); fh=$(( H - t - b ))
  if [ $(( fw * 3 )) -gt $(( fh * 4 )) ]; then fw=$(( fh * 4 / 3 )); else fh=$(( fw * 3 / 4 )); fi
  k=1; while [ $(( 800 * (k + 1) + l + r )) -le $W ] && [ $(( 600 * (k + 1) + t + b )) -le $H ]; do k=$((k + 1)); done
  if [ $(( 800 * k * 10 )) -ge $(( fw * 8 )) ]; then echo "$((800 * k))x$((600 * k))"; else echo "${fw}x${fh}"; fi
}
echo auto >"$work/scale.cfg"
start_game auto
auto_geo=$(geometry "$GAME"); want_auto=$(expected_auto "$GAME")
check "auto: the window is $want_auto (got $auto_geo)" '[ "$auto_geo" = "$want_auto" ]'
stop_game
echo 3 >"$work/scale.cfg"
start_game toobig
check "a scale that does not fit gives the automatic size (got $(geometry "$GAME"))" '[ "$(geometry "$GAME")" = "$auto_geo" ]'
check "and says so on stderr" 'grep -q "scale 3 (2400x1800) does not fit this screen" "$work/toobig.out"'
shot "$GAME" "$work/toobig.png"
# The same line is drawn over the picture's top-left corner: white letters on black there.
dark=$(convert "$work/toobig.png" -crop 300x12+12+12 -threshold 10% -format "%[fx:mean]" info: 2>/dev/null)
check "and in the window's first frames (light share of the notice's box: $dark)" \
  'awk -v d="${dark:-1}" "BEGIN { exit !(d > 0.03 && d < 0.5) }"'
[ -n "$shots" ] && cp "$work/toobig.png" "$shots/"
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
    # A key can be lost while the window manager moves the focus about: the back end notes every
    # switch it makes, so a key it never saw is sent again (a switch it made is never repeated).
    switches=$(grep -c "^switch" "$trace")
    for try in 1 2 3; do
      xdotool windowfocus "$GAME" 2>/dev/null; sleep 0.2
      xdotool key --delay 80 "$keys"
      for _ in $(seq 30); do [ "$(grep -c "^switch" "$trace")" -gt "$switches" ] && break 2; sleep 0.1; done
    done
    # Full screen and back go through the window manager: wait (up to 10 s, a sanitized build
    # on a busy machine is slow) until the game has switched and the window has its new size.
    [ "$want" = fullscreen ] && want_geo="${W}x${H}" || want_geo=1600x1200
    for _ in $(seq 100); do
      sleep 0.1
      if grep -q "^switch fullscreen" <(grep "^switch" "$trace" | tail -n1); then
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

end_game_test
