#!/usr/bin/env bash
# Runs a Windows program under Wine, in the prefix $WINEPREFIX or else
# wineprefix/ of the build folder the program lies in (made on first use),
# quietly and without Wine's crash dialog, so that tests see the exit code.
set -euo pipefail
program=$1
if [ -z "${WINEPREFIX:-}" ]; then
  folder=$(cd "$(dirname "$program")" && pwd)
  while [ "$folder" != / ] && [ ! -e "$folder/CMakeCache.txt" ]; do folder=$(dirname "$folder"); done
  [ "$folder" != / ] || folder=$(cd "$(dirname "$program")" && pwd)
  export WINEPREFIX=$folder/wineprefix
fi
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  # One maker at a time: ctest starts several programs at once.
  mkdir -p "$WINEPREFIX"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # Debian's Wine looks for its bitmap fonts (MS Sans Serif) only here.
    if [ -d /usr/share/wine/fonts ]; then
      cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    wineserver --wait
  fi
  exec 9>&-
fi
exec wine "$@"
