#!/usr/bin/env bash
# Merges X resources (such as "Xft.dpi: 144", a desktop's 150 %) into the
# display's resource database, then runs a command under them. The X server
# must be started with -noreset, or it drops them when xrdb disconnects.
# Usage: with_x_resources.sh RESOURCES COMMAND [ARGUMENT...]
set -euo pipefail
xrdb -nocpp -merge <<<"$1"
shift
exec "$@"
