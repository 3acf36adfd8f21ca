# Shared by the Xvfb tests: start a private X server and find windows on it.
# start_xvfb [WIDTHxHEIGHT]: a private server (1280x1024 unless told) on a display it picks
# itself, so tests can run side by side.
start_xvfb() {
  local f i n size="${1:-1280x1024}"
  f=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$f" >/dev/null 2>&1 &
  XVFB_PID=$!
  for i in $(seq 100); do
    # The server writes its number and a newline: read it only whole, or ":2" of ":23" could
    # reach another test's server.
    n=""
    [ "$(wc -l <"$f")" -ge 1 ] && n=$(head -n1 "$f" | tr -dc '0-9')
    if [ -n "$n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      xdpyinfo >/dev/null 2>&1 && { rm -f "$f"; return 0; }
    fi
    sleep 0.1
  done
  rm -f "$f"
  echo "no X server could be started"; return 1
}
# need_tools TOOL...: ends the script with a clear line when one of the tools is missing.
need_tools() {
  local t
  for t in "$@"; do command -v "$t" >/dev/null || { echo "needs $t (scripts/deps --test installs it)"; exit 1; }; done
}
stop_xvfb() { [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null || true; }
# wait_window NAME SECONDS: prints the id of the first visible window whose name matches.
wait_window() {
  local i id
  for i in $(seq $(( $2 * 10 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# start_wm: openbox on the server, as on a desktop (sets WM_PID; stop_wm ends it).
start_wm() {
  WM_PID=""
  command -v openbox >/dev/null || { echo "FAIL: openbox is needed (scripts/deps --test installs it)"; return 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  # On a busy machine (the Xvfb tests run side by side) openbox can take seconds to come up: a
  # test that went on without it would see no frame and no full screen.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  echo "FAIL: openbox did not come up within 20 s"; return 1
}
stop_wm() { [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null || true; }
# ini_get SECTION KEY: the value of $work/Tamzo.ini as the game reads it (names without regard
# to case).
ini_get() {
  awk -v s="$1" -v k="$2" '
    { sub(/\r$/, "") }
    /^[ \t]*\[/ { cur = tolower($0); gsub(/[ \t]/, "", cur); next }
    cur == "[" tolower(s) "]" {
      i = index($0, "="); if (i == 0) next
      key = substr($0, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", key)
      if (tolower(key) != tolower(k)) next
      v = substr($0, i + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit
    }' "$work/Tamzo.ini"
}
# regex TEXT: TEXT as a literal in a regular expression (window names).
regex() { printf '%s' "$1" | sed 's/[][\.*^$?+(){}|/]/\\&/g'; }
# finish_run: waits for the program ($pid) to end and checks its exit code, then prints the
# summary (and $work/out.log when a check failed); its status is the test's. Uses the caller's
# check, pass and fail.
finish_run() {
  local rc
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    check "the program ends" false
  else
    wait "$pid"; rc=$?; pid=""
    check "exit code 0 (got $rc)" '[ $rc -eq 0 ]'
  fi
  [ "$fail" -eq 0 ] || cat "$work/out.log"
  echo "$pass passed, $fail failed"
  [ "$fail" -eq 0 ]
}
