# X display numbers for the scripts that start a virtual X server (Xvfb).
# Source it:  . tools/lib/display.sh

# Prints the first display (":N") from FIRST (default 90) up to FIRST + 100
# that no X server holds: neither its lock file nor its socket exists.
# Fails when every one of them is taken.
free_display() {
  local first=${1:-90} n
  for n in $(seq "$first" $((first + 100))); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      echo ":$n"
      return 0
    fi
  done
  echo "No free X display number from :$first to :$((first + 100))." >&2
  return 1
}

# Waits up to 10 seconds for the X server of DISPLAY_NAME (":N") to take
# connections, that is for its socket to appear. Fails if it does not.
wait_for_display() {
  local socket="/tmp/.X11-unix/X${1#:}" _
  for _ in $(seq 100); do
    [ -e "$socket" ] && return 0
    sleep 0.1
  done
  echo "The X server $1 did not start." >&2
  return 1
}
