# Shared helpers for the end-to-end scripts: a private Xvfb display.
# Usage (bash):  source tests/e2e/xvfb-lib.sh; trap 'xvfb_stop' EXIT; xvfb_start [WxHxD] || exit 1
# After xvfb_start, DISPLAY names the new display and XVFB_PID its server. The caller stops it
# (xvfb_stop, usually from its own EXIT trap, so it can clean up its own processes first).

XVFB_PID=""
_xvfb_display_file=""

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  fi
  [ -n "$_xvfb_display_file" ] && rm -f "$_xvfb_display_file"
  _xvfb_display_file=""
}

# Starts Xvfb on a display number the server picks itself (-displayfd), so parallel runs never
# collide, then waits until the display answers. Returns non-zero when it does not come up.
xvfb_start() {
  local screen=${1:-1280x800x24}
  command -v Xvfb >/dev/null || { echo "xvfb-lib: Xvfb is not installed" >&2; return 1; }
  _xvfb_display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$_xvfb_display_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i number=""
  for i in $(seq 1 100); do
    number=$(tr -dc '0-9' <"$_xvfb_display_file")
    if [ -n "$number" ] && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=":$number"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "xvfb-lib: Xvfb did not start" >&2
  xvfb_stop
  return 1
}
