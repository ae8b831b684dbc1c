#!/usr/bin/env bash
# Checks that the files of the unpacked package fit together, then starts the
# unpacked program on a virtual X display, where it must show its window and
# quit cleanly when the window is closed.
# Usage: install_and_start.sh ROOT APP-ID CLOSE-WINDOW AWAIT-STARTUP-REMOVE
set -euo pipefail
root=$1
app_id=$2
close_window=$3
await_startup_remove=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

appstreamcli validate-tree --no-net "$root" || {
    echo "FAIL: the installed metadata does not fit together" >&2
    exit 1
}

# Ours only: on an installed system the theme has folders for every size.
icon_sizes=$(find "$root/usr/share/icons/hicolor" -path '*/hicolor/*x*/apps/kadenzor.png' |
    sed 's|.*/hicolor/\([0-9]*\)x.*|\1|' | sort -n | xargs)
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/start_and_close.sh" "$root/usr/bin/kadenzor" \
    "$root/usr/share/applications/$app_id.desktop" "$close_window" "$await_startup_remove" \
    "$icon_sizes"
