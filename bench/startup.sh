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

results=$(mktemp)
trap 'rm -rf "$results" "$XDG_RUNTIME_DIR"' EXIT
"${ours[@]}" >/dev/null
"${floor[@]}" >/dev/null
for ((i = 1; i <= runs; i++)); do
  # Alternate which goes first, so that neither always follows the other.
  if ((i % 2)); then order=(ours floor); else order=(floor ours); fi
  for who in "${order[@]}"; do
    if [ "$who" = ours ]; then line=$("${ours[@]}"); else line=$("${floor[@]}"); fi
    echo "$who $i $line" >>"$results"
  done
done

values() { # WHO FIELD: one line per run, "run value"
  grep "^$1 " "$results" | sed -n "s/^[a-z]* \([0-9]*\) .*$2=\([0-9.]*\).*/\1 \2/p"
}
median() { # reads numbers, one a line
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
report() { # TEXT FIELD UNIT
  local ours floor paired
  ours=$(values ours "$2" | cut -d' ' -f2 | median)
  floor=$(values floor "$2" | cut -d' ' -f2 | median)
  # Each run's ratio to the floor's run next to it: drift of the machine
  # between runs cancels out.
  paired=$(join <(values ours "$2" | sort) <(values floor "$2" | sort) |
    awk '{ print $2 / $3 }' | median)
  printf '%-24s ours %8.1f %s, floor %8.1f %s, ratio %.3f, paired ratio %.3f\n' \
    "$1" "$ours" "$3" "$floor" "$3" "$(awk -v a="$ours" -v b="$floor" 'BEGIN { print a / b }')" \
    "$paired"
}
echo "medians of $runs runs each, interleaved"
report "exec to mapped window:" map_ms ms
report "exec to first drawing:" paint_ms ms
report "peak resident memory:" peak_kb kB
