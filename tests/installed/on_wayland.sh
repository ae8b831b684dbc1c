#!/usr/bin/env bash
# Runs a command as a client of a headless Wayland compositor (weston), the way
# xvfb-run runs one on a virtual X server: a private runtime folder, the
# compositor's socket in it, QT_QPA_PLATFORM=wayland. The compositor loads the
# keyboard module (weston_keyboard.c), whose FIFO the command finds in
# KADENZOR_WESTON_INPUT. Exits with the command's status.
# Usage: on_wayland.sh KEYBOARD-MODULE COMMAND [ARGUMENT...]
set -uo pipefail
module=$1
shift

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
socket=wayland-kadenzor
log=$XDG_RUNTIME_DIR/weston.log
KADENZOR_WESTON_INPUT=$XDG_RUNTIME_DIR/input
export KADENZOR_WESTON_INPUT
mkfifo "$KADENZOR_WESTON_INPUT"

weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    --modules="$module" >"$log" 2>&1 &
weston_pid=$!
cleanup() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "FAIL: weston did not start:" >&2
    cat "$log" >&2
    exit 1
fi

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
