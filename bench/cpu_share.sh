#!/usr/bin/env bash
# CPU share of tamzo-release under Xvfb (24-bit screen, so a 32-bit window), and of Debian's
# lbreakout2 on the same machine in the same run when it is installed: its own CPU and the X
# server's, from /proc/PID/stat, over SECONDS of wall time, as a percentage of one core.
#
#   bench/cpu_share.sh BUILD_DIR [play|menu] [SECONDS (30)] [MODE...]
#
# Modes of tamzo-release (all by default): window1 (800 x 600 window), window2 (scale 2,
# 1600 x 1200), fullscreen (started so, on a 1600 x 1200 screen: 2 x, 16-bit frame),
# fullscreen-hd (on a 1920 x 1080 screen: 1440 x 1080, sharp bilinear). lbreakout2 runs once, at
# its "100 FPS" frame-rate setting (its configuration's fps=1; 0 is its uncapped mode), so that
# both draw 100 frames a second.
#
# play: a scripted game (Play clicked, then the mouse swept across the field and clicked every
#       second, so that the ball is launched again after each life); whatever screen the game is
#       on, it draws whole frames at 100 per second.
# menu: the main menu with the pointer nudged by four pixels every 4 s (so that its 8 s idle period
#       never starts the demo); lbreakout2 sits in its own menu, nudged alike.
# Each program gets a fresh X server of its own, with openbox as its window manager (full screen
# is asked of it), so the X server's figure is the program's alone.
# Installs nothing: without lbreakout2 the peer's lines read "peer not installed".
# Prints also the peak resident memory (VmHWM) of each program at the end of the run.
# With CPU_SHOTS=DIR a screenshot of each program is saved there halfway through, to check that
# it really was where the script meant it to be.
set -u
bin="$(cd "${1:?usage: cpu_share.sh BUILD_DIR [play|menu] [SECONDS]}" && pwd)"
mode="${2:-play}"
secs="${3:-30}"
shift $(( $# < 3 ? $# : 3 ))
modes=("$@")
[ ${#modes[@]} -eq 0 ] && modes=(window1 window2 fullscreen fullscreen-hd)
case "$mode" in play|menu) ;; *) echo "mode must be play or menu"; exit 2 ;; esac
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tests/smoke/xvfb_lib.sh"
for t in Xvfb xdotool xdpyinfo openbox; do
  command -v "$t" >/dev/null || { echo "needs $t (scripts/deps --test installs it)"; exit 1; }
done
hz=$(getconf CLK_TCK)

# with_wm: a window manager on the server just started (stopped by stop_wm).
WM=""
with_wm() {
  openbox --sm-disable >/dev/null 2>&1 & WM=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
}
stop_wm() { [ -n "$WM" ] && { kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; }; WM=""; }

# cpu_ticks PID: user + system ticks of a process so far.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
now_ns() { date +%s%N; }

# measure PID: prints "program% xserver% peakKiB" over $secs seconds.
measure() {
  local pid=$1 p0 x0 t0 p1 x1 t1 hwm
  p0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$XVFB_PID"); t0=$(now_ns)
  if [ -n "${CPU_SHOTS:-}" ]; then
    sleep $((secs / 2))
    import -window root "$CPU_SHOTS/$2-$mode.png" 2>/dev/null
    sleep $((secs - secs / 2))
  else
    sleep "$secs"
  fi
  p1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$XVFB_PID"); t1=$(now_ns)
  hwm=$(awk '/VmHWM/{print $2}' "/proc/$pid/status" 2>/dev/null)
  kill -0 "$pid" 2>/dev/null || { echo "ended early"; return 1; }
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v ns=$((t1 - t0)) -v hz="$hz" -v m="${hwm:-0}" \
    'BEGIN { s = ns / 1e9; printf "%.2f %.2f %d\n", 100 * p / hz / s, 100 * x / hz / s, m }'
}

# nudge SECONDS: a pointer that moves by four pixels every 4 s (a game pixel at any scale up to 4).
nudge() {
  local end=$(( $(date +%s) + $1 + 2 )) d=4
  while [ "$(date +%s)" -lt "$end" ]; do
    xdotool mousemove_relative -- "$d" 0 2>/dev/null; d=$((-d))
    sleep 4
  done
}

# stop PID: asks the program to end, then makes sure it has.
stop() {
  local i
  kill "$1" 2>/dev/null
  for i in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null; wait "$1" 2>/dev/null
}

# sweep WINDOW SECONDS [VIEW]: the scripted player; VIEW "X Y W" maps game pixels to the
# window's (the picture's place and width in it; "0 0 800" by default).
sweep() {
  local wid=$1 end=$(( $(date +%s) + $2 + 2 )) x=200 dx=37 n=0 vx=0 vy=0 vw=800
  [ -n "${3:-}" ] && read -r vx vy vw <<<"$3"
  while [ "$(date +%s)" -lt "$end" ]; do
    xdotool mousemove --window "$wid" $(( vx + x * vw / 800 )) $(( vy + 520 * vw / 800 )) 2>/dev/null
    x=$((x + dx)); { [ $x -gt 760 ] || [ $x -lt 200 ]; } && dx=$((-dx))
    n=$((n + 1))
    if [ $((n % 20)) -eq 0 ]; then xdotool mousedown 1 2>/dev/null; sleep 0.05; xdotool mouseup 1 2>/dev/null; fi
    sleep 0.05
  done
}

# run_tamzo MODE
run_tamzo() {
  local m=$1 work pid wid title r size=2048x1536 scale=1 prefs=01 view="0 0 800"
  case "$m" in
    window1) ;;
    window2) scale=2 ;;
    fullscreen) size=1600x1200; prefs=00 ;;
    fullscreen-hd) size=1920x1080; prefs=00 ;;
    *) echo "unknown mode"; return 1 ;;
  esac
  start_xvfb "$size" || return 1
  with_wm
  work=$(mktemp -d /tmp/tamzo-cpu.XXXXXX)
  ln -s "$(readlink -f "$bin/data")" "$work/data"
  cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"
  cp "$bin/tamzo-release" "$work/"
  # Boot preferences: window or full screen, English, no lock.
  printf "\\x$prefs\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00" >"$work/bprefs.raw"
  title=$(sed -n 's/^windowname=\(.*\)$/\1/p' "$work/Tamzo.ini" | head -n1 | tr -d '\r')
  (cd "$work" && TAMZO_SCALE=$scale TAMZO_TRACE="$work/trace" SDL_AUDIODRIVER=dummy exec ./tamzo-release >"$work/out.log" 2>&1) &
  pid=$!
  if wid=$(wait_window "Welcome|Bienvenue" 10); then
    xdotool windowactivate "$wid" 2>/dev/null; xdotool key --window "$wid" Return
  fi
  wid=$(wait_window "^$title\$" 20) || { echo "no game window"; kill $pid; stop_xvfb; return 1; }
  sleep 1
  # Where the picture lies in the window: "mode ... pixels WxH view VWxVH".
  local px py vw vh
  read -r px py vw vh < <(grep "^mode" "$work/trace" | tail -n1 | sed 's/.*pixels \([0-9]*\)x\([0-9]*\) view \([0-9]*\)x\([0-9]*\).*/\1 \2 \3 \4/')
  [ -n "$vw" ] && view="$(( (px - vw) / 2 )) $(( (py - vh) / 2 )) $vw"
  if [ "$mode" = play ]; then
    read -r vx vy vw <<<"$view"
    xdotool mousemove --window "$wid" $(( vx + 400 * vw / 800 )) $(( vy + 225 * vw / 800 )) click 1   # Play
    sleep 2
    sweep "$wid" "$secs" "$view" &
    local sw=$!
    r=$(measure $pid tamzo)
    kill $sw 2>/dev/null; wait $sw 2>/dev/null
  else
    nudge "$secs" &
    local nd=$!
    r=$(measure $pid tamzo)
    kill $nd 2>/dev/null; wait $nd 2>/dev/null
  fi
  [ -n "${CPU_SHOTS:-}" ] && [ -e "$CPU_SHOTS/tamzo-$mode.png" ] && mv "$CPU_SHOTS/tamzo-$mode.png" "$CPU_SHOTS/tamzo-$mode-$m.png"
  stop $pid
  stop_wm; stop_xvfb; rm -rf "$work"
  echo "$r"
}

run_peer() {
  local home pid wid r
  command -v lbreakout2 >/dev/null || [ -x /usr/games/lbreakout2 ] || { echo "peer not installed"; return 0; }
  start_xvfb || return 1
  with_wm
  home=$(mktemp -d /tmp/tamzo-cpu-peer.XXXXXX)
  # A first start writes its configuration; its frame-rate setting is then put on "100 FPS".
  (HOME="$home" SDL_AUDIODRIVER=dummy exec /usr/games/lbreakout2 >/dev/null 2>&1) &
  pid=$!
  wait_window "LBreakout2" 20 >/dev/null; sleep 1; stop $pid
  python3 -c 'import sys,re; p=sys.argv[1]; b=open(p,"rb").read(); open(p,"wb").write(re.sub(rb"(fps.)0", rb"\g<1>1", b, count=1))' \
    "$home/.lgames/lbreakout2.conf" 2>/dev/null || { echo "peer configuration not found"; stop_xvfb; rm -rf "$home"; return 1; }
  (HOME="$home" SDL_AUDIODRIVER=dummy exec /usr/games/lbreakout2 >/dev/null 2>&1) &
  pid=$!
  wid=$(wait_window "LBreakout2" 20) || { echo "no peer window"; kill $pid; stop_xvfb; return 1; }
  sleep 2
  if [ "$mode" = play ]; then
    # Its menu (640 x 480, at these places in its window): Local Game, then Start Original Set; the
    # sweep's first click takes the level's caption away, the next launches the ball.
    xdotool mousemove --window "$wid" 189 270; sleep 0.3; xdotool click 1; sleep 1
    xdotool mousemove --window "$wid" 183 280; sleep 0.3; xdotool click 1; sleep 2
    # The same sweep over its 640-pixel field (the pointer leaving its window pauses it).
    sweep "$wid" "$secs" "0 0 640" &
    local sw=$!
    r=$(measure $pid lbreakout2)
    kill $sw 2>/dev/null; wait $sw 2>/dev/null
  else
    nudge "$secs" &
    local nd=$!
    r=$(measure $pid lbreakout2)
    kill $nd 2>/dev/null; wait $nd 2>/dev/null
  fi
  stop $pid
  stop_wm; stop_xvfb; rm -rf "$home"
  echo "$r"
}

echo "CPU share, $mode, ${secs} s each, % of one core ($(nproc) cores, Xvfb 24 bits, 100 frames a second)"
peer=$(run_peer)
show() {   # show NAME "prog% x% kib"
  set -- "$1" $2
  if [ $# -lt 4 ]; then echo "  $1: ${*:2}"; return; fi
  awk -v n="$1" -v p="$2" -v x="$3" -v m="$4" \
    'BEGIN { printf "  %-24s program %6.2f %%  X server %6.2f %%  together %6.2f %%  peak memory %.1f MB\n", n, p, x, p + x, m / 1024 }'
}
show "lbreakout2 (100 FPS)" "$peer"
set -- $peer; p=("$@")
one=""
for m in "${modes[@]}"; do
  ours=$(run_tamzo "$m")
  show "tamzo-release $m" "$ours"
  set -- $ours; o=("$@")
  [ ${#o[@]} -eq 3 ] || continue
  [ "$m" = window1 ] && one=$(awk -v a="${o[0]}" -v b="${o[1]}" 'BEGIN { print a + b }')
  line=""
  if [ ${#p[@]} -eq 3 ]; then
    line=$(awk -v a="${o[0]}" -v b="${o[1]}" -v c="${p[0]}" -v d="${p[1]}" \
      'BEGIN { printf "%.2f x lbreakout2", (c + d > 0) ? (a + b) / (c + d) : 0 }')
  fi
  if [ -n "$one" ] && [ "$m" != window1 ]; then
    line="$line, $(awk -v a="${o[0]}" -v b="${o[1]}" -v w="$one" 'BEGIN { printf "%.2f x the 1:1 window", (w > 0) ? (a + b) / w : 0 }')"
  fi
  [ -n "$line" ] && echo "    ${line#, }"
done
echo "  goals: play at 1:1 at most 1.0 x lbreakout2; scale 2 and full screen at most 3 x the 1:1 window; peak memory under 75 MB"
