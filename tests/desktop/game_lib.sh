# Shared by the Xvfb tests of the real game (after tests/smoke/xvfb_lib.sh): a window manager,
# a portable copy of the game in a folder of its own, starting and stopping the game.
# Needs: $src (source folder), $bin (build folder); begin_game_test makes $work.

# start_wm and stop_wm come from tests/smoke/xvfb_lib.sh (openbox frames the window and is
# asked for full screen).

# make_game_copy: the game's data with one level holding a row of crates, so a game lasts; the
# player files stay in $work.
make_game_copy() {
  /usr/bin/python3 "$src/tests/frontend/make_root.py" "$src" "$work" 1 --wall 1 || return 1
  cp "$bin/tamzo-release" "$work/"
  title=$(sed -n 's/^windowname=\(.*\)$/\1/p' "$work/Tamzo.ini" | head -n1 | tr -d '\r')
}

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
  # The menu is up once its screen is named in the trace.
  for _ in $(seq 200); do grep -q "^screen menu" "$work/$label.trace" 2>/dev/null && break; sleep 0.1; done
  sleep 0.5
  GAME=$(wait_window "^$title\$" 20)
}
geometry() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}'; }
# point WINDOW X Y: moves the pointer to client-area coordinates.
point() { xdotool mousemove --window "$1" "$2" "$3"; sleep 0.3; }
shot() { import -window "$1" "$2" 2>/dev/null; }
# wait_geometry WINDOW WxH SECONDS: until the window has that size.
wait_geometry() {
  local i
  for i in $(seq $(( $3 * 10 ))); do [ "$(geometry "$1")" = "$2" ] && return 0; sleep 0.1; done
  return 1
}

# begin_game_test SIZE: a private X server of SIZE with the window manager, a work folder
# (removed at exit with everything stopped), check/pass/fail, and the game's copy in it.
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
begin_game_test() {
  start_xvfb "$1" || exit 1
  start_wm || { stop_xvfb; exit 1; }
  work=$(mktemp -d) || exit 1
  [ -n "${KEEP_WORK:-}" ] && echo "work folder: $work"
  trap 'stop_game; stop_wm; stop_xvfb; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
  make_game_copy || exit 1
}
# end_game_test: the last lines of the game's output on failure, the tally, the exit status.
end_game_test() {
  [ "$fail" -eq 0 ] || { for f in "$work"/*.out; do echo "== $f"; tail -n 5 "$f"; done; }
  echo "$pass passed, $fail failed"
  [ "$fail" -eq 0 ]
}
