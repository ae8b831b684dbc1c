#!/usr/bin/env bash
# Start-up of the program against its floor (bench/startup_floor.cpp: the same
# 28 widgets in a bare Qt window), under Xvfb: the time from exec to the X
# server mapping the window, the time from exec to the program's first drawing
# into it, and the peak resident memory, all taken by bench/map_probe.cpp. The
# two programs run in turn, RUNS times each after one unmeasured run each;
# prints the medians, their ratio ours/floor, and the median of the ratios of
# each run of ours to the floor's run beside it.
# Usage: bench/startup.sh [RUNS]   (default 20)
# KADENZOR_BUILD_DIR names the configured build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
build=${KADENZOR_BUILD_DIR:-build}

if [ -z "${DISPLAY:-}" ]; then
  cmake --build "$build" --target kadenzor startup_floor map_probe >/dev/null
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# The X11 platform, no session bus (Qt would start dbus-launch for it), and a
# runtime folder of our own, as a desktop session has.
unset QT_QPA_PLATFORM
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
probe=$build/bench/map_probe
ours=("$probe" Kadenzor "$build/app/kadenzor")
floor=("$probe" "Startup floor" "$build/bench/startup_floor")

ours_name=ours
floor_name=floor
# shellcheck source=bench/paired_runs.sh
source bench/paired_runs.sh
trap 'rm -rf "$results" "$XDG_RUNTIME_DIR"' EXIT
paired_runs "$runs"
echo "medians of $runs runs each, interleaved"
report "exec to mapped window:" map_ms ms
report "exec to first drawing:" paint_ms ms
report "peak resident memory:" peak_kb kB
