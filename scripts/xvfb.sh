# Sourced by the scripts that need an X server. quillon_start_xvfb FIRST LAST
# starts a private Xvfb on the first free display number in that range when
# DISPLAY is unset, and waits until it answers; quillon_stop_xvfb ends it.
quillon_xvfb_pid=

quillon_stop_xvfb() {
  if [[ -n "$quillon_xvfb_pid" ]]; then kill "$quillon_xvfb_pid" 2> /dev/null || true; fi
}

# The pid in display N's lock file (ten digits padded with spaces), empty
# when there is no lock, "?" when it names no pid.
quillon_lock_owner() {
  local lock=/tmp/.X$1-lock text
  [[ -e $lock ]] || return 0
  text=$(tr -d ' \n' < "$lock" 2> /dev/null) || text=
  if [[ $text =~ ^[0-9]+$ ]]; then echo "$text"; else echo "?"; fi
}

# A number is taken while the process named in its lock lives (kill -0
# fails for another user's process too, /proc still lists it). A lock whose
# process is gone is free: Xvfb replaces such a lock and its socket itself.
quillon_display_in_use() {
  local owner
  owner=$(quillon_lock_owner "$1")
  [[ $owner == "?" ]] && return 0
  if [[ -n $owner ]] && { kill -0 "$owner" 2> /dev/null || [[ -d /proc/$owner ]]; }; then return 0; fi
  # A socket without a living lock: taken only if a server answers on it.
  if [[ -e /tmp/.X11-unix/X$1 ]] && command -v xdpyinfo > /dev/null; then
    DISPLAY=":$1" xdpyinfo > /dev/null 2>&1 && return 0
  fi
  return 1
}

quillon_start_xvfb() {
  [[ -n "${DISPLAY:-}" ]] && return 0
  local n
  for n in $(seq "$1" "$2"); do
    quillon_display_in_use "$n" && continue
    # -noreset: the server must not reset between one test program and the next.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
    quillon_xvfb_pid=$!
    # Ready once its own lock and socket are there and it answers; a server
    # that ends first found the number taken after all.
    for _ in $(seq 50); do
      if ! kill -0 "$quillon_xvfb_pid" 2> /dev/null; then
        quillon_xvfb_pid=
        break
      fi
      if [[ $(quillon_lock_owner "$n") == "$quillon_xvfb_pid" && -e /tmp/.X11-unix/X$n ]] &&
        { ! command -v xdpyinfo > /dev/null || DISPLAY=":$n" xdpyinfo > /dev/null 2>&1; }; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    if [[ -n "$quillon_xvfb_pid" ]]; then
      echo "Xvfb on :$n did not answer in time" >&2
      quillon_stop_xvfb
      return 1
    fi
  done
  echo "no free display number for Xvfb" >&2
  return 1
}
