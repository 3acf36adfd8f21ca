#!/usr/bin/env bash
# The editor build under Xvfb with a window manager (openbox): the Mini Editor opens without
# taking the focus from the game window, and the bonus tab's Z and X are the keys labelled so,
# whatever the keyboard layout (setxkbmap): X twice and Z once on a brick leave it one hit.
# Usage: editor_wm_xvfb.sh BUILD_DIR SOURCE_DIR
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; src="$2"
. "$here/../smoke/xvfb_lib.sh"

start_xvfb 1920x1080 || exit 1
start_wm || { stop_xvfb; exit 1; }
work=$(mktemp -d); [ -n "${KEEP:-}" ] && echo "work: $work"
cleanup() { [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; stop_wm; stop_xvfb; [ -n "${KEEP:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
ln -s "$(readlink -f "$bin/data")" "$work/data"
cp "$bin/tamzo" "$work/tamzo"
cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"

point() { xdotool mousemove --window "$1" "$2" "$3"; xdotool mousemove_relative 1 0; xdotool mousemove_relative -- -1 0; sleep 0.15; }
press() { point "$@"; xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; sleep 0.3; }
activate() { xdotool windowactivate --sync "$1" 2>/dev/null; sleep 0.4; }
# Held for part of a frame and let go before the 200 ms pause after each action ends.
tap() { xdotool keydown "$1"; sleep 0.12; xdotool keyup "$1"; sleep 0.5; }
toplevel() { xdotool getactivewindow 2>/dev/null; }
dump_r() {
  "$bin/tamzo-tool" map dump "$1" 2>/dev/null | python3 -c '
import json, sys
w = [c for c in json.load(sys.stdin)["WallOfBricks"] if c["isBrick"]]
print(w[0]["Resistance"] if len(w) == 1 else "bricks: %d" % len(w))'
}

# Z and X are checked on every layout (the platform layer maps the polled letter keys through the
# keyboard's keymap); TAMZO_LAYOUT_CHECKS=0 leaves the other layouts out.
follows_layout=${TAMZO_LAYOUT_CHECKS:-1}

run=0
for layout in "us" "fr" "de" "us dvorak"; do
  run=$((run + 1))
  map="$work/keys$run.shi"
  setxkbmap $layout
  TAMZO_EDITOR_SAVE_AS="$map" SDL_AUDIODRIVER=dummy "$work/tamzo" >"$work/out$run.log" 2>&1 &
  pid=$!
  if wid=$(wait_window "Welcome|Bienvenue" 5); then activate "$wid"; xdotool key Return; fi
  game=$(wait_window '^Tamzo$' 20)
  [ -n "$game" ] || { echo "FAIL: no game window ($layout)"; fail=$((fail+1)); kill -9 $pid; pid=; continue; }
  sleep 1.5; game=$(wait_window '^Tamzo$' 5)
  activate "$game"
  press "$game" 400 225                   # Play
  ed=$(wait_window '^Mini Editor$' 10)
  sleep 1
  if [ "$run" = 1 ]; then
    active=$(toplevel)
    check "the editor opens without taking the focus (active $active, game $game, editor $ed)" \
      '[ -n "$ed" ] && [ "$active" = "$game" ]'
  fi
  # One brick on an empty wall, then the bonus tab and the keys over it.
  activate "$ed"
  press "$ed" 19 42; sleep 0.5; xdotool key Return; sleep 0.5   # Clear, confirmed
  press "$ed" 74 325                      # a piece
  press "$ed" 200 262                     # Edit Mode
  activate "$game"; press "$game" 700 560; press "$game" 233 77
  activate "$ed"; press "$ed" 75 288      # the Bonuses tab
  activate "$game"; press "$game" 700 560; point "$game" 253 75
  tap x; tap x; tap z
  activate "$ed"
  press "$ed" 18 12; press "$ed" 30 52   # File > Save Map
  for _ in $(seq 30); do [ -s "$map" ] && break; sleep 0.1; done
  r=$(dump_r "$map")
  if [ "$layout" = us ] || [ "$follows_layout" = 1 ]; then
    check "layout $layout: X, X, Z leave the brick one hit (got $r)" '[ "$r" = 1 ]'
  else
    echo "SKIP: layout $layout: the game's letter keys do not follow the layout in this build (got $r)"
  fi
  kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null; pid=
done
setxkbmap us
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
