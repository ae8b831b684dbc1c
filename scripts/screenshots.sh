#!/usr/bin/env bash
# Takes the README's screenshots of the window after a calculation (10 km in
# 45 min), each on a virtual X server of its own: docs/screenshot.png as
# built, docs/screenshot-adwaita.png in GNOME's Adwaita style and
# docs/screenshot-2x.png at twice the scale. Needs a build (scripts/run.sh)
# and, beyond install-deps.sh, imagemagick from apt.
# KADENZOR_BUILD_DIR names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KADENZOR_BUILD_DIR:-build}

if [ $# -eq 0 ]; then
  "$0" docs/screenshot.png 1280x1024
  "$0" docs/screenshot-adwaita.png 1280x1024 -style Adwaita
  QT_SCALE_FACTOR=2 "$0" docs/screenshot-2x.png 2560x1600
  exit
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 $2x24" "$0" "$@"
fi

# Usage (on a display): screenshots.sh FILE SCREEN [PROGRAM-ARGUMENT...]
out=$1
shift 2
export LC_ALL=de_DE.UTF-8 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
"$build/app/kadenzor" "$@" &
pid=$!
trap 'kill "$pid"' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Kadenzor$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool type 10
xdotool key Tab type 0
xdotool key Tab type 45
xdotool key Tab type 0
xdotool key Tab Return
# Let the results be drawn before the picture is taken.
sleep 1
import -window "$window" "$out"
