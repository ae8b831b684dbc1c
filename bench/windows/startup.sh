#!/usr/bin/env bash
# Kadenzor.exe under Wine, measured as bench/startup.sh measures the Linux
# window, on Xvfb: the time from exec to the X server mapping its window and
# to its first drawing (bench/map_probe.cpp, built here for Linux), against
# the floor, bench/windows/bare_window.cpp (the same 28 controls in a bare
# Win32 window), both in one Wine prefix with its server kept running, RUNS
# times each, alternating, after one unmeasured run each; then the sizes of
# the three downloads; then a calculation with a long field text for each of
# KADENZOR_FIELD_LENGTHS (bench/windows/big_field.cpp). Prints figures only.
# Usage: bench/windows/startup.sh [RUNS]   (default 20)
# KADENZOR_BUILD_DIR: a configured Windows build (default build-windows-release,
# what scripts/windows.sh ships); KADENZOR_FIELD_LENGTHS: default
# "1000 10000 100000" (Wine's edit control needs minutes for 1000000).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-20}
build=${KADENZOR_BUILD_DIR:-build-windows-release}
lengths=${KADENZOR_FIELD_LENGTHS:-1000 10000 100000}
here=$build/bench/windows

if [ -z "${DISPLAY:-}" ]; then
  cmake --build "$build" --target kadenzor_windows kadenzor_installer kadenzor_portable_zip \
    bare_window big_field >/dev/null
  g++ -O2 -std=c++20 bench/map_probe.cpp -o "$here/map_probe" -lX11 -lXdamage
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export WINEPREFIX=$PWD/$here/wineprefix
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
wine_run=cmake/wine-run.sh
"$wine_run" cmd /c exit
wineserver -w
# One server for all runs: no run pays for starting it.
wineserver -p
ours_name=Kadenzor.exe
floor_name="bare window"
# shellcheck source=bench/paired_runs.sh
source bench/paired_runs.sh
trap 'rm -f "$results"; wineserver -k 2>/dev/null || true' EXIT
ours=("$here/map_probe" Kadenzor "$wine_run" "$build/win/Kadenzor.exe")
floor=("$here/map_probe" "Bare window" "$wine_run" "$here/bare_window.exe")
paired_runs "$runs"

echo "under Wine, medians of $runs runs each, interleaved"
report "exec to mapped window:" map_ms ms
report "exec to first drawing:" paint_ms ms

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for file in "$build/win/Kadenzor.exe" "$build/Kadenzor-$version-setup.exe" \
  "$build/Kadenzor-$version-portable.zip"; do
  printf '%-32s %8d bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
done

program=$(winepath -w "$build/win/Kadenzor.exe" 2>/dev/null)
for length in $lengths; do
  "$wine_run" "$here/big_field.exe" "$program" 5 "$length" | tr -d '\r'
done
