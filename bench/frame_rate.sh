#!/usr/bin/env bash
# Presented frames per second of the demo, in every display mode, with the real program under
# Xvfb and a window manager: from the demo's start to the menu's return, as the back end's trace
# counts them (TAMZO_TRACE). Also the CPU share of the program and of its X server over the same
# span, the program's peak resident memory, and how many output pixels a frame redrew and sent.
#
#   bench/frame_rate.sh BUILD_DIR [MODE...]
#
# Modes: window1 (800 x 600), window2 (scale 2), window-fit (the automatic size on a 1920 x 1080
# screen: sharp bilinear), fullscreen (started so: a 16-bit frame), fullscreen-f11 (a 32-bit
# window switched with F11), window16 (a 16-bit desktop: the window surface converted).
# All modes but window-fit and window16 run on a 2048 x 1536 screen at 24 bits.
# The game's speed is 100 frames per second; every mode should print 100 +- 2.
set -u
bin="$(cd "${1:?usage: frame_rate.sh BUILD_DIR [MODE...]}" && pwd)"; shift
modes=("$@")
[ ${#modes[@]} -eq 0 ] && modes=(window1 window2 window-fit fullscreen fullscreen-f11 window16)
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tests/smoke/xvfb_lib.sh"
for t in Xvfb xdotool xdpyinfo openbox; do
  command -v "$t" >/dev/null || { echo "needs $t (scripts/deps --test installs it)"; exit 1; }
done
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
work=$(mktemp -d /tmp/tamzo-fps.XXXXXX)
PID=""; WM=""
cleanup() {
  [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null
  [ -n "$WM" ] && kill "$WM" 2>/dev/null
  stop_xvfb; rm -rf "$work"
}
trap cleanup EXIT
ln -s "$(readlink -f "$bin/data")" "$work/data"
cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"
cp "$bin/tamzo-release" "$work/"
title=$(sed -n 's/^windowname=\(.*\)$/\1/p' "$work/Tamzo.ini" | head -n1 | tr -d '\r')

# run MODE: prints "MODE fps program% xserver% peakMB" for one demo.
run() {
  local mode=$1 size=2048x1536 depth=24 scale=1 prefs="01" f11="" trace="$work/$1.trace"
  case "$mode" in
    window1) ;;
    window2) scale=2 ;;
    window-fit) size=1920x1080; scale=auto ;;
    fullscreen) prefs="00" ;;
    fullscreen-f11) f11=yes ;;
    window16) depth=16 ;;
    *) echo "$mode: unknown mode"; return ;;
  esac
  start_xvfb "${size}x${depth}" >/dev/null || { echo "$mode: no X server"; return; }
  openbox --sm-disable >/dev/null 2>&1 & WM=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
  # Boot preferences: windowed or full screen, English, no lock.
  printf "\\x$prefs\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00" >"$work/bprefs.raw"
  rm -f "$trace" "$work/window.cfg"
  (cd "$work" && TAMZO_SCALE=$scale TAMZO_TRACE="$trace" SDL_AUDIODRIVER=dummy exec ./tamzo-release >"$work/out.log" 2>&1) &
  PID=$!
  local wid
  if wid=$(wait_window "Welcome|Bienvenue" 15); then
    sleep 0.3; xdotool mousemove --window "$wid" $(( (220 + 25) * 6 / 4 )) $(( (95 + 8) * 13 / 8 )) click 1
  fi
  for _ in $(seq 200); do grep -q "^screen menu" "$trace" 2>/dev/null && break; sleep 0.1; done
  if [ -n "$f11" ]; then
    wid=$(wait_window "^$title\$" 10) && { xdotool windowfocus "$wid" 2>/dev/null; sleep 0.3; xdotool key F11; }
  fi
  # The pointer out of the way and still: the menu starts the demo after 8 s without input.
  xdotool mousemove 0 0
  local p0=0 x0=0 p1 x1 i
  for i in $(seq 300); do grep -q "^screen demo" "$trace" 2>/dev/null && break; sleep 0.1; done
  p0=$(cpu_ticks "$PID"); x0=$(cpu_ticks "$XVFB_PID")
  for i in $(seq 1200); do [ "$(grep -c '^screen menu' "$trace")" -ge 2 ] && break; sleep 0.1; done
  p1=$(cpu_ticks "$PID"); x1=$(cpu_ticks "$XVFB_PID")
  local hwm; hwm=$(awk '/VmHWM/{print $2}' "/proc/$PID/status" 2>/dev/null)
  local geo; geo=$(grep "^mode" "$trace" | tail -n1 | cut -d' ' -f2-)
  kill "$PID" 2>/dev/null; for _ in $(seq 30); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; PID=""
  kill "$WM" 2>/dev/null; wait "$WM" 2>/dev/null; WM=""
  stop_xvfb
  awk -v m="$mode" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v hz="$hz" -v kib="${hwm:-0}" -v geo="$geo" '
    /^screen demo/ && !d { d0 = $4; t0 = $6; p0 = $8; d = 1; next }
    /^screen menu/ && d && !e { d1 = $4; t1 = $6; p1 = $8; e = 1 }
    END {
      if (!e || t1 <= t0) { printf "%-15s no demo seen (%s)\n", m, geo; exit }
      s = (t1 - t0) / 1000
      printf "%-15s %6.1f fps over %5.1f s   program %5.1f %%   X server %5.1f %%   peak %5.1f MB   %6.0f kpx drawn a frame   (%s)\n",
             m, (d1 - d0) / s, s, 100 * p / hz / s, 100 * x / hz / s, kib / 1024, (p1 - p0) / (d1 - d0) / 1000, geo
    }' "$trace"
}

echo "Demo frame rate per display mode ($(nproc) cores; goal 100 +- 2 fps in every mode)"
for m in "${modes[@]}"; do run "$m"; done
