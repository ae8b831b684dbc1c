#!/usr/bin/env bash
# Runs as a client of weston with weston_keyboard.c loaded (see
# on_wayland.sh): starts the program, checks the app_id it gives its window,
# types a calculation on the compositor's keyboard, reads the six results back
# through the clipboard, empties the distance and answers the error box that
# opens, then closes the window through the compositor and expects status 0.
# (The text of the box is checked by the widget tests: a message box offers no
# way to copy it outside Windows.)
# Usage: calculate_on_wayland.sh PROGRAM APP-ID
set -uo pipefail
program=$1
app_id=$2
work=$(mktemp -d)
trace=$work/trace

WAYLAND_DEBUG=1 timeout 60 "$program" 2>"$trace" &
pid=$!

fail() {
    echo "FAIL: $*; the end of the Wayland trace:" >&2
    tail -n 20 "$trace" >&2
    kill "$pid" 2>/dev/null
    rm -rf "$work"
    exit 1
}
# Waits until the protocol trace has COUNT lines matching PATTERN. The trace
# names objects wl_keyboard@16 with Debian 12's libwayland, wl_keyboard#16 with
# later ones; the patterns take both.
await() {
    for _ in $(seq 300); do
        [ "$(grep -c -- "$2" "$trace")" -ge "$1" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $2"
        sleep 0.1
    done
    fail "no $2 in the Wayland trace"
}
send() { printf '%s\n' "$@" >"$KADENZOR_WESTON_INPUT"; }
# Keys by their Linux key codes; "+" joins modifiers held down to a key.
declare -A codes=([1]=2 [2]=3 [3]=4 [4]=5 [5]=6 [6]=7 [7]=8 [8]=9 [9]=10 [0]=11
                  [Tab]=15 [Return]=28 [BackSpace]=14 [Ctrl]=29 [Shift]=42 [a]=30 [c]=46)
press() {
    local key combo held=() j
    for combo in "$@"; do
        IFS=+ read -ra held <<<"$combo"
        for key in "${held[@]}"; do send "press ${codes[$key]}"; done
        for ((j = ${#held[@]} - 1; j >= 0; j--)); do send "release ${codes[${held[j]}]}"; done
    done
}
type_text() { local i; for ((i = 0; i < ${#1}; i++)); do press "${1:i:1}"; done; }
# Copies the focused field's text and prints it as another program would paste
# it, once the clipboard holds something other than OLD.
copied() {
    press Ctrl+a Ctrl+c
    local file=$work/clipboard text
    for _ in $(seq 100); do
        rm -f "$file"
        send "paste $file"
        sleep 0.1
        text=$(cat "$file" 2>/dev/null)
        [ -n "$text" ] && [ "$text" != "$1" ] && { printf '%s' "$text"; return 0; }
    done
    fail "nothing new was copied (still \"$1\")"
}

await 1 'wl_keyboard[@#][0-9]*\.enter'
grep -q "xdg_toplevel[@#][0-9]*\.set_app_id(\"$app_id\")" "$trace" ||
    fail "app_id is $(grep -o 'set_app_id([^)]*)' "$trace"), the desktop file is $app_id.desktop"

type_text 10; press Tab; type_text 0; press Tab; type_text 45; press Tab; type_text 0; press Tab Return
results=() last=""
for _ in 1 2 3 4 5 6; do
    press Tab
    last=$(copied "$last") || exit 1
    results+=("$last")
done
[ "${results[*]}" = "0:12:23 0:21:25 0:33:04 0:45:00 1:40:07 3:34:49" ] ||
    fail "10 km in 45 min gave ${results[*]}"

# Past the slider back to the distance, emptied: the error box opens as a
# second window over the main one and takes the keyboard; Return answers it.
press Tab Tab Ctrl+a BackSpace Tab Tab Tab Tab Return
await 1 'xdg_toplevel[@#][0-9]*\.set_parent(xdg_toplevel[@#]'
await 2 'wl_keyboard[@#][0-9]*\.enter'
press Return
await 1 'xdg_toplevel[@#][0-9]*\.destroy'
await 3 'wl_keyboard[@#][0-9]*\.enter'

send close
wait "$pid"
status=$?
grep -q 'xdg_toplevel[@#][0-9]*\.close' "$trace" || fail "the compositor's close request did not arrive"
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
rm -rf "$work"
echo "calculated, answered the error box and closed cleanly on Wayland (app_id $app_id)"
