#!/usr/bin/env bash
# The editor build under Xvfb: the Mini Editor opens beside the game window; with Edit Mode on,
# bricks are placed with the mouse, a bonus and resistances are set, the wall is saved as a .shi
# file (the save dialog answered through TAMZO_EDITOR_SAVE_AS), and `tamzo-tool map dump` of it
# shows exactly those bricks. Clearing the wall and loading the file again shows the same wall.
# Closing the editor hides it, "e" in the game window brings it back. The level's own wall is
# cleared first, so the file holds only what the test placed. `map text` of the saved file builds
# back to the same bytes. The toolbar's Play!, Reset, Reload graphics and Reload sounds run, and
# unsaved edits are asked about: Escape then Cancel keeps the game and the edit, closing the game
# window then Save writes the file; in a second run Escape then Discard leaves the game.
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
# "Edit Mode" follows "Animate in background" (measured in the controls' font).
ex_edit=${EX_EDIT:-200}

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

# The unsaved-changes prompt: checks that it came ($1 says when) and answers with Alt+$2
# (c Cancel, s Save, d Discard).
answer() {
  local ask
  ask=$(wait_window "^Unsaved changes$" 5)
  check "$1 asks" '[ -n "$ask" ]'
  [ -n "$ask" ] && { focus "$ask"; xdotool key "alt+$2"; sleep 0.8; }
}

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

# Editor window layout (client pixels): menu bar 25 high, toolbar buttons 31 wide from x 4 at
# y 27..57; "Edit Mode" at (ex_edit, 262); tab labels at y 288; the palette's view starts at (14, 305).
focus "$ed"
press "$ed" 19 42              # clear the level's wall (toolbar), confirmed with Return (Yes)
sleep 0.5; xdotool key Return; sleep 0.5
press "$ed" 74 325             # palette: the block in column 1, row 0 (sheet 50,0 - 100,50)
press "$ed" "$ex_edit" 262     # "Edit Mode"
focus "$game"
press "$game" 700 560          # the press that brings the game window forward places nothing
press "$game" 233 77           # -> 228,50 - 278,100 with the 50 x 50 grid shifted by 8
press "$game" 333 77           # -> 328,50 - 378,100
press "$game" 433 177          # -> 428,150 - 478,200
focus "$ed"
press "$ed" 75 288             # the "Bonuses" tab
press "$ed" 74 355             # bonus row 2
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

"$bin/tamzo-tool" map text "$map" >"$work/edited.txt" 2>"$work/text.err"
"$bin/tamzo-tool" map build "$work/edited.txt" "$work/rebuilt.shi" 2>>"$work/text.err"
check "map text of the editor's map builds the same bytes ($(cat "$work/text.err"))" \
  'cmp -s "$map" "$work/rebuilt.shi" && [ ! -s "$work/text.err" ]'
check "the title has no changed mark after saving" 'xdotool search --name "^$work/edited\.shi$" >/dev/null'

# Clear (toolbar, confirmed), then load the saved file again: the same wall comes back.
press "$ed" 19 42
sleep 0.5; xdotool key Return; sleep 0.5
focus "$game"; point "$game" 700 560; sleep 0.3
field "$work/cleared.png"
focus "$ed"
press "$ed" 18 12; press "$ed" 30 35     # File > Load Map
# The cleared wall is an unsaved change: Load asks first; Discard lets the load go on.
answer "Load with unsaved changes" d
focus "$game"; point "$game" 700 560; sleep 0.5
field "$work/after.png"
diff_px() { compare -metric AE "$1" "$2" null: 2>&1 | tr -dc '0-9.e+' ; }
d1=$(diff_px "$work/before.png" "$work/cleared.png"); d2=$(diff_px "$work/before.png" "$work/after.png")
check "clearing empties the wall ($d1 pixels differ)" '[ -n "$d1" ] && [ "${d1%%.*}" -gt 1000 ]'
check "loading the file shows the same wall again ($d2 pixels differ)" '[ "${d2%%.*}" = 0 ]'
if [ -n "$shot" ]; then
  focus "$ed"; press "$ed" 25 288; sleep 0.5   # show the bricks tab
  import -window root -crop $((ew + gw + 40))x$((gh + 20))+$((gx < ex ? gx - 10 : ex - 10))+$((gy - 10)) +repage "$shot" 2>/dev/null
fi

# The close box hides the editor; "e" in the game window shows it again. Its title is now the
# map file's path.
editor_shown() { xdotool search --onlyvisible --name "Mini Editor|edited\.shi" >/dev/null 2>&1; }
"$xclose" "$ed"; sleep 0.5
check "closing the editor window hides it" '! editor_shown'
focus "$game"; tap e; sleep 0.5
check "\"e\" in the game window shows the editor again" 'editor_shown'
# The window shown again is a new one.
ed=$(xdotool search --onlyvisible --name "Mini Editor|edited\.shi" 2>/dev/null | head -n1)

# The toolbar. Reload graphics reads the background again (a changed file shows at once);
# Reset and Play! start from the design: the edit view shows the same wall after a play.
toolbar() { press "$ed" $((19 + 31 * $1)) 42; }
focus "$ed"; press "$ed" 25 288; sleep 0.3   # the bricks tab
island=$(readlink -f "$bin/data")/levels/islands
rm "$work/data"; mkdir -p "$work/data"
for f in "$(readlink -f "$bin/data")"/*; do ln -s "$f" "$work/data/"; done
rm "$work/data/levels"; mkdir -p "$work/data/levels"
for f in "$(readlink -f "$bin/data")"/levels/*; do ln -s "$f" "$work/data/levels/"; done
rm "$work/data/levels/islands"; mkdir "$work/data/levels/islands"
for f in "$island"/*.png; do cp "$island/volcano.png" "$work/data/levels/islands/$(basename "$f")"; done
cp "$island/herbe.png" "$work/data/levels/islands/herbe.png"
focus "$ed"; toolbar 2; sleep 1           # Reload graphics
focus "$game"; point "$game" 700 560; sleep 0.5
field "$work/reloaded.png"
d4=$(diff_px "$work/before.png" "$work/reloaded.png")
check "Reload graphics shows the background file as it is now ($d4 pixels differ)" '[ -n "$d4" ] && [ "${d4%%.*}" -gt 1000 ]'
field "$work/before.png"
focus "$ed"; press "$ed" "$ex_edit" 262   # edit mode off: the game plays
toolbar 4; sleep 1.5                      # Play!
check "the program runs on after Play!" 'kill -0 $pid 2>/dev/null'
focus "$ed"; toolbar 1; sleep 0.3         # Reset
press "$ed" "$ex_edit" 262                # edit mode on again
focus "$game"; point "$game" 700 560; sleep 0.5
field "$work/after-play.png"
d3=$(diff_px "$work/before.png" "$work/after-play.png")
check "after Play! and Reset the edit view shows the designed wall ($d3 pixels differ)" '[ "${d3%%.*}" = 0 ]'
focus "$ed"; toolbar 3; sleep 1           # Reload sounds
check "the program runs on after Reload sounds" 'kill -0 $pid 2>/dev/null'

# Unsaved edits: a brick placed, Escape in the game window, Cancel keeps the game and the edit.
focus "$game"; press "$game" 700 560
press "$game" 533 277                     # -> 528,250 - 578,300
check "an edit marks the title" 'xdotool search --name "^\*$work/edited\.shi$" >/dev/null'
focus "$game"; tap Escape
answer "Escape with unsaved changes" c
check "Cancel keeps the game" 'kill -0 $pid 2>/dev/null && xdotool search --onlyvisible --name "^Tamzo$" >/dev/null'
check "Cancel keeps the edit (the changed mark stays)" 'xdotool search --name "^\*$work/edited\.shi$" >/dev/null'

# Closing the game window asks too; Save writes the file and the program ends.
rm -f "$map"
"$xclose" "$game"
answer "closing the game window with unsaved changes" s
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
check "Save writes the file" '[ "$(stat -c %s "$map" 2>/dev/null)" = 13052 ]'
n=$("$bin/tamzo-tool" map dump "$map" 2>/dev/null | python3 -c 'import json,sys; print(sum(1 for c in json.load(sys.stdin)["WallOfBricks"] if c["isBrick"]))')
check "the saved file holds the new brick (got $n bricks)" '[ "$n" = 4 ]'
if kill -0 $pid 2>/dev/null; then
  check "the program ends when its window is closed" false
else
  wait $pid; rc=$?; pid=
  check "exit code 0 (got $rc)" '[ $rc -eq 0 ]'
fi

# A second run: Escape then Discard leaves the game (the editor goes with it).
TAMZO_EDITOR_SAVE_AS="$work/never.shi" SDL_AUDIODRIVER=dummy "$work/tamzo" >>"$work/out.log" 2>&1 &
pid=$!
if wid=$(wait_window "Welcome|Bienvenue" 5); then focus "$wid"; xdotool key Return; fi
game=$(wait_window '^Tamzo$' 20); sleep 1.5; game=$(wait_window '^Tamzo$' 5)
focus "$game"; press "$game" 400 225
ed=$(wait_window '^Mini Editor$' 10)
focus "$ed"; press "$ed" "$ex_edit" 262
focus "$game"; press "$game" 700 560; press "$game" 533 277
focus "$game"; tap Escape
answer "second run: Escape" d; sleep 0.7
check "Discard leaves the game: the editor is gone" '! xdotool search --onlyvisible --name "Mini Editor" >/dev/null 2>&1'
check "Discard writes nothing" '[ ! -e "$work/never.shi" ]'
check "the program is still running" 'kill -0 $pid 2>/dev/null'
[ "$fail" -eq 0 ] || { cat "$work/out.log"; cat "$work/dump.err" 2>/dev/null; }
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
