#!/usr/bin/env bash
# in_prefix.sh PREFIX DPI [PROGRAM ARGS...]: sets the Wine prefix PREFIX
# (made on first use) to DPI pixels per inch, runs the Windows program in it
# if one is given, and ends that prefix's Wine afterwards, so that no
# program of it outlives the X display the tests run on.
set -euo pipefail
export WINEPREFIX=$1
dpi=$2
shift 2
wine_run=$(dirname "$0")/../../cmake/wine-run.sh
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine reads the DPI when a program starts; the driver and the window alike.
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
# No window manager runs beside the X server: unmanaged, Wine's windows need
# not wait for one (hiding a managed window waits two seconds for it).
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
[ $# -eq 0 ] || "$wine_run" "$@"
