#!/usr/bin/env bash
# The game window at any size, under Xvfb with a window manager (2048 x 1536 screen):
#  - resized to 1600 x 1200, the picture is the 800 x 600 one with every pixel doubled; to
#    1000 x 750, it is that doubled picture interpolated down (sharp bilinear);
#    to 1200 x 700, the picture keeps its 4:3 shape, centred between black bars;
#  - the size the player gave the window comes back at the next start;
#  - the window carries the game's icon (_NET_WM_ICON);
#  - on a 1920 x 1080 screen the automatic window is larger than 800 x 600.
# usage: window_xvfb.sh BUILD_DIR SOURCE_DIR [SHOT_DIR]   (SHOT_DIR: keep the screenshots there)
set -u
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"; src="$2"; shots="${3:-}"
. "$here/../smoke/xvfb_lib.sh"
. "$here/game_lib.sh"
W=2048; H=1536
begin_game_test "${W}x${H}"
# psnr A B: how close two pictures are, in dB ("inf" when equal).
psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 | awk '{print $1}'; }
good() { [ "$1" = inf ] || awk -v p="$1" -v m="$2" 'BEGIN { exit !(p + 0 >= m) }'; }

start_game resize TAMZO_SCALE=1
trace="$work/resize.trace"
check "the window opens at 800x600 (got $(geometry "$GAME"))" '[ "$(geometry "$GAME")" = 800x600 ]'
# The pointer off the window: the menu draws nothing for it, and the picture stays still.
xdotool mousemove 0 0; sleep 0.5
shot "$GAME" "$work/ref.png"
icon=$(xprop -id "$GAME" _NET_WM_ICON 2>/dev/null | head -n 2 | tr -d '\t\n')
check "the window has the game's icon (${icon:0:60})" 'echo "$icon" | grep -q "Icon (64 x 64)"'
for size in 1600x1200 1000x750 1200x700; do
  xdotool windowsize "$GAME" "${size%x*}" "${size#*x}"
  wait_geometry "$GAME" "$size" 10
  for _ in $(seq 50); do grep -q "^mode window $size" "$trace" && break; sleep 0.1; done
  sleep 0.5
  shot "$GAME" "$work/win-$size.png"
  check "the window takes $size (got $(geometry "$GAME"))" '[ "$(geometry "$GAME")" = "$size" ]'
done
convert "$work/ref.png" -sample 200% "$work/want-1600x1200.png"
diff=$(compare -metric AE "$work/want-1600x1200.png" "$work/win-1600x1200.png" null: 2>&1)
check "at 1600x1200 every game pixel is a sharp 2x2 block ($diff pixels differ)" '[ "$diff" = "0" ]'
# Sharp bilinear: the frame enlarged by the whole factor that reaches the size (2), then
# interpolated bilinearly down to it.
convert "$work/ref.png" -sample 200% -interpolate Bilinear -interpolative-resize '1000x750!' "$work/want-1000x750.png"
p=$(psnr "$work/want-1000x750.png" "$work/win-1000x750.png")
check "at 1000x750 the picture is the frame doubled, then smoothed to that size (PSNR $p dB)" 'good "$p" 35'
convert "$work/ref.png" -sample 200% -interpolate Bilinear -interpolative-resize '933x700!' "$work/want-933x700.png"
convert "$work/win-1200x700.png" -crop 933x700+133+0 +repage "$work/mid-1200x700.png"
p=$(psnr "$work/want-933x700.png" "$work/mid-1200x700.png")
check "at 1200x700 the picture is 933x700 in the middle (PSNR $p dB)" 'good "$p" 30'
bars=$(for c in 133x700+0+0 134x700+1066+0; do convert "$work/win-1200x700.png" -crop "$c" -format "%[max]" info: 2>/dev/null; done | sort -n | tail -n1)
check "with black bars at the sides (brightest: $bars)" '[ "$bars" -eq 0 ] 2>/dev/null'
stop_game
check "the size is remembered ($(cat "$work/window.cfg" 2>/dev/null))" '[ "$(tr -d "\n" <"$work/window.cfg" 2>/dev/null)" = 1200x700 ]'
start_game again
check "and the next start opens at it (got $(geometry "$GAME"))" '[ "$(geometry "$GAME")" = 1200x700 ]'
stop_game
[ -n "$shots" ] && { mkdir -p "$shots"; cp "$work"/win-*.png "$shots/"; }

# ---- a 1920 x 1080 screen: the automatic window fills most of it --------------------------
stop_wm; stop_xvfb
W=1920; H=1080
start_xvfb "${W}x${H}" || exit 1
start_wm || exit 1
rm -f "$work/window.cfg"
start_game hd
geo=$(geometry "$GAME")
check "on 1920x1080 the automatic window is larger than 800x600 and 4:3 (got $geo)" \
  '[ "${geo%x*}" -gt 1200 ] && [ $(( ${geo%x*} * 3 / 4 - ${geo#*x} )) -le 1 ] && [ $(( ${geo#*x} - ${geo%x*} * 3 / 4 )) -le 1 ]'
if [ -n "$shots" ]; then point "$GAME" 1100 90; import -window root "$shots/window-1920x1080.png" 2>/dev/null; fi
stop_game

end_game_test
