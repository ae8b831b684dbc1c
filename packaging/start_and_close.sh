#!/usr/bin/env bash
# Runs on an X display: starts the program, waits for its window, checks what
# a desktop reads off the window, closes it as a window manager would and
# expects the program to quit with status 0.
# Usage: start_and_close.sh PROGRAM CLOSE-WINDOW-HELPER WM-CLASS ICON-SIZES
# (ICON-SIZES: the installed icon sizes in pixels, such as "32 48 64 256")
set -uo pipefail
program=$1
close_window=$2
wm_class=$3
icon_sizes=$4

timeout 60 "$program" &
pid=$!

fail() {
    echo "FAIL: $*" >&2
    kill "$pid" 2>/dev/null
    exit 1
}

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kadenzor$' | head -n 1)
[ -n "$window" ] || fail "no window captioned Kadenzor appeared"

icon=$(xprop -len 100000000 -id "$window" _NET_WM_ICON)
grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$icon" || fail "the window has no icon: $icon"
# Each installed size up to 128 px (app/CMakeLists.txt says why no larger), so
# that a title bar at 2x or a task switcher draws a sharp one.
offered=$(sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*):$/\1/p' <<<"$icon" | sort -n | xargs)
wanted=$(tr ' ' '\n' <<<"$icon_sizes" | awk '$1 <= 128' | sort -n | xargs)
[ "$offered" = "$wanted" ] ||
    fail "the window offers its icon at $offered px, not at each installed size up to 128: $wanted"

# The desktop entry's StartupWMClass must name the class Qt gives the window,
# or task bars show the running program apart from its launcher.
class=$(xprop -id "$window" WM_CLASS)
[[ $class == *", \"$wm_class\"" ]] || fail "WM_CLASS is $class, the desktop entry says $wm_class"

"$close_window" "$window" || fail "could not ask the window to close"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
echo "the window appeared with its icon and closed cleanly"
