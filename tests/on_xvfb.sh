#!/bin/sh
# Runs a command on an X server of its own: Xvfb with the given arguments,
# which picks a free display number itself (-displayfd). xvfb-run -a picks
# one by looking for lock files first, so that two tests started at once can
# pick the same number, and one of them then meets the other's server.
# Usage: on_xvfb.sh "XVFB ARGUMENTS" COMMAND [ARGUMENT...]
set -eu
arguments=$1
shift
scratch=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
# shellcheck disable=SC2086 # the arguments are Xvfb's, split as given
Xvfb -displayfd 3 -nolisten tcp $arguments 3>"$scratch/display" 2>"$scratch/log" &
server=$!
tries=0
until [ -s "$scratch/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "on_xvfb.sh: Xvfb did not start" >&2
    cat "$scratch/log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
