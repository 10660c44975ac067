# Sourced by the scripts that need an X server. quillon_start_xvfb FIRST LAST
# starts a private Xvfb on the first free display number in that range when
# DISPLAY is unset, and waits until it answers; quillon_stop_xvfb ends it.
quillon_xvfb_pid=

quillon_stop_xvfb() {
  if [[ -n "$quillon_xvfb_pid" ]]; then kill "$quillon_xvfb_pid" 2> /dev/null || true; fi
}

quillon_start_xvfb() {
  [[ -n "${DISPLAY:-}" ]] && return 0
  local n
  for n in $(seq "$1" "$2"); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    # -noreset: the server must not reset between one test program and the next.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
    quillon_xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
  if [[ -z "$quillon_xvfb_pid" ]]; then
    echo "no free display number for Xvfb" >&2
    return 1
  fi
  for _ in $(seq 50); do
    if [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && { ! command -v xdpyinfo > /dev/null || xdpyinfo > /dev/null 2>&1; }; then
      return 0
    fi
    sleep 0.1
  done
}
