# Sourced by the scripts that need an X display. start_xvfb starts a headless
# X server when there is no DISPLAY and exports it; stop_xvfb ends only what
# start_xvfb started, and forgets its DISPLAY, so a later start_xvfb starts
# another server instead of pointing at the ended one.
xvfb_pid=""
# The screen's size in pixels, for whatever should fill it.
xvfb_screen=1280x1024

start_xvfb() {
  if [ -n "${DISPLAY:-}" ]; then
    return 0
  fi
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t 20 number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    unset DISPLAY
  fi
}
