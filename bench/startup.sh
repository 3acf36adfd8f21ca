#!/usr/bin/env bash
# Start-up time of tamzo-release under Xvfb: from launch to the first menu frame, without the time
# the welcome dialog waits for its player. A small preloaded library (first_frame_preload.c, built
# here with cc) notes when the program maps its first window (the dialog) and presents its first
# frame (the menu); the script notes when it launched the program and when it pressed Return in
# the dialog. Start-up = (dialog shown - launch) + (first frame - Return pressed).
#
#   bench/startup.sh BUILD_DIR [RUNS (6)]
# The first run fills the disk cache; the warm figure is the median of the others.
set -u
bin="$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)"
runs="${2:-6}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../tests/smoke/xvfb_lib.sh"
for t in Xvfb xdotool cc; do command -v "$t" >/dev/null || { echo "needs $t"; exit 1; }; done
work=$(mktemp -d /tmp/tamzo-startup.XXXXXX)
trap 'stop_xvfb; rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/ffp.so" "$here/first_frame_preload.c" -ldl || exit 1
ln -s "$(readlink -f "$bin/data")" "$work/data"
cp "$(readlink -f "$bin/Tamzo.ini")" "$work/Tamzo.ini"
cp "$bin/tamzo-release" "$work/"
start_xvfb || exit 1

now_ns() { date +%s%N; }
# time_of WHAT: waits (up to 20 s) for the preload's line and prints its time.
time_of() {
  local i v
  for i in $(seq 4000); do
    v=$(awk -v w="$1" '$1 == w { print $2; exit }' "$work/times" 2>/dev/null)
    [ -n "$v" ] && { echo "$v"; return 0; }
    sleep 0.005
  done
  return 1
}

results=()
for r in $(seq "$runs"); do
  rm -f "$work/times"
  t0=$(now_ns)
  (cd "$work" && SDL_AUDIODRIVER=dummy TAMZO_BENCH_TIMES="$work/times" LD_PRELOAD="$work/ffp.so" \
     exec ./tamzo-release >/dev/null 2>&1) &
  pid=$!
  map=$(time_of map) || { echo "run $r: no dialog"; kill -9 $pid; continue; }
  wid=$(wait_window "Welcome|Bienvenue" 10) || { echo "run $r: dialog not found"; kill -9 $pid; continue; }
  t1=$(now_ns)
  xdotool key --window "$wid" Return 2>/dev/null
  frame=$(time_of frame) || { echo "run $r: no frame"; kill -9 $pid; continue; }
  ms=$(awk -v a=$((map - t0)) -v b=$((frame - t1)) 'BEGIN { printf "%.1f", (a + b) / 1e6 }')
  echo "run $r: $ms ms (dialog after $(( (map - t0) / 1000000 )) ms, menu frame $(( (frame - t1) / 1000000 )) ms after Return)"
  results+=("$ms")
  kill $pid 2>/dev/null
  for _ in $(seq 30); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null
done
if [ ${#results[@]} -gt 1 ]; then
  printf '%s\n' "${results[@]:1}" | sort -n | awk '{ v[NR] = $1 } END { printf "warm start-up (median of %d runs): %s ms (goal: under 300 ms)\n", NR, v[int((NR + 1) / 2)] }'
fi
