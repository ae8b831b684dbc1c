#!/usr/bin/env bash
# Runs on an X display: starts the program as a launcher does, with a startup
# ID, waits for its window, checks what a desktop reads off the window, closes
# it as a window manager would and expects the program to quit with status 0.
# Usage: start_and_close.sh PROGRAM DESKTOP-FILE CLOSE-WINDOW AWAIT-STARTUP-REMOVE ICON-SIZES
# (ICON-SIZES: the installed icon sizes in pixels, such as "32 48 64 256")
set -uo pipefail
program=$1
desktop_file=$2
close_window=$3
await_startup_remove=$4
icon_sizes=$5

# The desktop entry promises both: launch feedback that the program ends, and
# the window class that task bars match the window to the entry by.
grep -qx 'StartupNotify=true' "$desktop_file" || { echo "FAIL: no StartupNotify=true" >&2; exit 1; }
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")

startup_id="kadenzor-test-$$_TIME0"
coproc listener { "$await_startup_remove" "$startup_id" 30; }
read -r ready <&"${listener[0]}"
[ "$ready" = listening ] || { echo "FAIL: the startup listener did not start" >&2; exit 1; }
listener_pid=$listener_PID

DESKTOP_STARTUP_ID=$startup_id timeout 60 "$program" &
pid=$!

fail() {
    echo "FAIL: $*" >&2
    kill "$pid" "$listener_pid" 2>/dev/null
    exit 1
}

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kadenzor$' | head -n 1)
[ -n "$window" ] || fail "no window captioned Kadenzor appeared"

# Else the launcher's busy cursor stays until it gives up.
wait "$listener_pid" || fail "the program did not end the launch feedback for $startup_id"

icon=$(xprop -len 100000000 -id "$window" _NET_WM_ICON)
grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$icon" || fail "the window has no icon: $icon"
# Each installed size up to 64 px (app/CMakeLists.txt says why no larger), so
# that a title bar at up to twice the scale draws a sharp one.
offered=$(sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*):$/\1/p' <<<"$icon" | sort -n | xargs)
wanted=$(tr ' ' '\n' <<<"$icon_sizes" | awk '$1 <= 64' | sort -n | xargs)
[ "$offered" = "$wanted" ] ||
    fail "the window offers its icon at $offered px, not at each installed size up to 64: $wanted"

class=$(xprop -id "$window" WM_CLASS)
[[ $class == *", \"$wm_class\"" ]] || fail "WM_CLASS is $class, the desktop entry says $wm_class"

"$close_window" "$window" || fail "could not ask the window to close"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
echo "the window appeared with its icon, ended the launch feedback and closed cleanly"
