#!/usr/bin/env bash
# The editor build under Xvfb: the Mini Editor opens beside the game window; with Edit Mode on,
# bricks are placed with the mouse, a bonus and resistances are set, the wall is saved as a .shi
# file (the save dialog answered through TAMZO_EDITOR_SAVE_AS), and `tamzo-tool map dump` of it
# shows exactly those bricks. Clearing the wall and loading the file again shows the same wall.
# Closing the editor hides it, "e" in the game window brings it back. The level's own wall is
# cleared first, so the file holds only what the test placed.
# Usage: editor_xvfb.sh BUILD_DIR XCLOSE [SCREENSHOT.png]
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; xclose="$2"; shot="${3:-}"
. "$here/../smoke/xvfb_lib.sh"

# A screen wide enough for both windows side by side.
start_xvfb 1920x1080 || exit 1
work=$(mktemp -d); [ -n "${KEEP:-}" ] && echo "work: $work"
cleanup() { [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null; stop_xvfb; [ -n "${KEEP:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

ln -s "$(readlink -f "$bin/data")" "$work/data"
cp "$bin/tamzo" "$work/tamzo"
cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"
# The editor's lists come from these sections; give them when the game's ini has none yet.
ini_has() { grep -qi "^\[$1\]" "$work/Tamzo.ini"; }
ini_has ISLANDS || printf '\r\n[ISLANDS]\r\nislandcount=2\r\nisl1=island1.png\r\nisl2=beach.png\r\n' >>"$work/Tamzo.ini"
ini_has BRICKSET || printf '\r\n[BRICKSET]\r\nbricksetcount =1\r\nbrks1=briks1.png\r\n' >>"$work/Tamzo.ini"
ini_has MUSICS || printf '\r\n[MUSICS]\r\nmusiccount=1\r\nmus1=jungle1.ogg\r\n' >>"$work/Tamzo.ini"
if ! ini_has BONUSES; then
  printf '\r\n[BONUSES]\r\nbonuscount=24\r\n' >>"$work/Tamzo.ini"
  for i in $(seq 24); do printf 'bon%d=Bonus %d\r\n' "$i" "$((i - 1))" >>"$work/Tamzo.ini"; done
fi
map="$work/edited.shi"

TAMZO_EDITOR_SAVE_AS="$map" TAMZO_EDITOR_OPEN="$map" SDL_AUDIODRIVER=dummy "$work/tamzo" >"$work/out.log" 2>&1 &
pid=$!

# Moves the pointer over a window. A warp alone is not seen as motion by the game's pointer
# polling, so a one-pixel step follows, as a real mouse would make.
point() { xdotool mousemove --window "$1" "$2" "$3"; xdotool mousemove_relative 1 0; xdotool mousemove_relative -- -1 0; sleep 0.15; }
# A click held long enough for the game to see it in a frame.
press() { point "$@"; xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; sleep 0.3; }
# Without a window manager the harness gives the focus, as a click on a window would.
focus() { xdotool windowfocus "$1" 2>/dev/null; sleep 0.4; }
tap() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.4; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }
# The play field of the game window (no panel, no monkeys), for comparing walls.
# (From the root window: importing a window may wait for a visibility change that never comes.)
field() { import -window root -crop 600x420+$((gx + 180))+$((gy + 0)) +repage "$1" 2>/dev/null; }

# The welcome dialog: Return on its default button. Pressed and released through the server (a
# key sent to a window that then closes can stay down and repeat into the next focused window).
if wid=$(wait_window "Welcome|Bienvenue" 5); then focus "$wid"; xdotool key Return; fi
game=$(wait_window '^Tamzo$' 20)
check "the game window appears" '[ -n "$game" ]'
[ -n "$game" ] || { cat "$work/out.log"; exit 1; }
# The display may make its window again when it starts drawing: take the one that stays.
sleep 1.5
game=$(wait_window '^Tamzo$' 5)
focus "$game"
press "$game" 400 225          # Play
ed=$(wait_window '^Mini Editor$' 10)
check "the editor window opens when the game starts" '[ -n "$ed" ]'
[ -n "$ed" ] || { cat "$work/out.log"; exit 1; }
sleep 1
read -r gx gy gw gh <<<"$(geometry "$game")"
read -r ex ey ew eh <<<"$(geometry "$ed")"
check "the editor lies beside the game window (game $gx,$gy ${gw}x$gh, editor $ex,$ey ${ew}x$eh)" \
  '[ $((ex + ew)) -le "$gx" ] || [ "$ex" -ge $((gx + gw)) ]'

# Editor window layout (client pixels): menu bar 25 high; the palette's view starts at (12, 297).
focus "$ed"
press "$ed" 19 42              # clear the level's wall (toolbar), confirmed with Return (Yes)
sleep 0.5; xdotool key Return; sleep 0.5
press "$ed" 72 317             # palette: the block in column 1, row 0 (sheet 50,0 - 100,50)
press "$ed" 430 267            # "Edit Mode"
focus "$game"
press "$game" 700 560          # the press that brings the game window forward places nothing
press "$game" 233 77           # -> 228,50 - 278,100 with the 50 x 50 grid shifted by 8
press "$game" 333 77           # -> 328,50 - 378,100
press "$game" 433 177          # -> 428,150 - 478,200
focus "$ed"
press "$ed" 75 281             # the "Bonuses" tab
press "$ed" 72 347             # bonus row 2
focus "$game"
press "$game" 700 560
press "$game" 353 75           # bonus 2 on the second brick
point "$game" 453 175; tap F5  # five hits for the third brick
point "$game" 253 75; tap F3   # the first one indestructible
point "$game" 700 560; sleep 0.3
field "$work/before.png"

focus "$ed"
press "$ed" 18 12; press "$ed" 30 52     # File > Save Map
for _ in $(seq 30); do [ -s "$map" ] && break; sleep 0.1; done
check "the map file is written (13052 bytes)" '[ "$(stat -c %s "$map" 2>/dev/null)" = 13052 ]'
"$bin/tamzo-tool" map dump "$map" >"$work/dump.json" 2>"$work/dump.err"
bricks=$(python3 - "$work/dump.json" <<'EOF'
import json, sys
d = json.load(open(sys.argv[1]))
rows = []
for c in d["WallOfBricks"]:
    if c["isBrick"]:
        rows.append("%d %g,%g-%g,%g src %d,%d-%d,%d bonus %d R %d" % (c["cell"], c["posX"], c["posY"], c["posX2"], c["posY2"],
                    c["sourceX"], c["sourceY"], c["sourceX2"], c["sourceY2"], c["bonusID"], c["Resistance"]))
print("; ".join(rows))
EOF
)
expect="0 228,50-278,100 src 50,0-100,50 bonus -1 R 999; 1 328,50-378,100 src 50,0-100,50 bonus 2 R 0; 2 428,150-478,200 src 50,0-100,50 bonus -1 R 5"
check "the dump shows exactly the bricks placed (got: $bricks)" '[ "$bricks" = "$expect" ]'

# Clear (toolbar, confirmed), then load the saved file again: the same wall comes back.
press "$ed" 19 42
sleep 0.5; xdotool key Return; sleep 0.5
focus "$game"; point "$game" 700 560; sleep 0.3
field "$work/cleared.png"
focus "$ed"
press "$ed" 18 12; press "$ed" 30 35     # File > Load Map
focus "$game"; point "$game" 700 560; sleep 0.5
field "$work/after.png"
diff_px() { compare -metric AE "$1" "$2" null: 2>&1 | tr -dc '0-9.e+' ; }
d1=$(diff_px "$work/before.png" "$work/cleared.png"); d2=$(diff_px "$work/before.png" "$work/after.png")
check "clearing empties the wall ($d1 pixels differ)" '[ -n "$d1" ] && [ "${d1%%.*}" -gt 1000 ]'
check "loading the file shows the same wall again ($d2 pixels differ)" '[ "${d2%%.*}" = 0 ]'
if [ -n "$shot" ]; then
  focus "$ed"; press "$ed" 25 281; sleep 0.5   # show the bricks tab
  import -window root -crop $((ew + gw + 40))x$((gh + 20))+$((gx < ex ? gx - 10 : ex - 10))+$((gy - 10)) +repage "$shot" 2>/dev/null
fi

# The close box hides the editor; "e" in the game window shows it again. Its title is now the
# map file's path.
editor_shown() { xdotool search --onlyvisible --name "Mini Editor|edited\.shi" >/dev/null 2>&1; }
"$xclose" "$ed"; sleep 0.5
check "closing the editor window hides it" '! editor_shown'
focus "$game"; tap e; sleep 0.5
check "\"e\" in the game window shows the editor again" 'editor_shown'

check "the program is still running" 'kill -0 $pid 2>/dev/null'
"$xclose" "$game"
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  check "the program ends when its window is closed" false
else
  wait $pid; rc=$?; pid=
  check "exit code 0 (got $rc)" '[ $rc -eq 0 ]'
fi
[ "$fail" -eq 0 ] || { cat "$work/out.log"; cat "$work/dump.err" 2>/dev/null; }
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
