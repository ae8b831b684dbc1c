#!/usr/bin/env bash
# Runs a Windows program under Wine, in the prefix $WINEPREFIX or else
# wineprefix/ of the build folder the program lies in (made on first use),
# quietly and without Wine's crash dialog, so that tests see the exit code.
# A program that opens a window needs an X display: ctest runs under
# `xvfb-run -a` for those (scripts/windows-test.sh, cmake/windows_test.cmake);
# with KADENZOR_NEEDS_DISPLAY=1 and no DISPLAY this says so and fails.
# Usage: wine-run.sh PROGRAM [ARGUMENT...]; wine-run.sh --prefix-only DIR
# makes the prefix of the build folder DIR and starts nothing.
set -euo pipefail
if [ "$1" = --prefix-only ]; then
  folder=$(cd "$2" && pwd)
  program=""
else
  program=$1
  folder=$(cd "$(dirname "$program")" && pwd)
fi
if [ -z "${WINEPREFIX:-}" ]; then
  start=$folder
  while [ "$folder" != / ] && [ ! -e "$folder/CMakeCache.txt" ]; do folder=$(dirname "$folder"); done
  [ "$folder" != / ] || folder=$start
  export WINEPREFIX=$folder/wineprefix
fi
# No Mono or Gecko to offer, and no menu entries written into $HOME for the
# shortcuts an installer makes.
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
export WINEARCH=win64

# Each step's failure is the function's (set -e does not reach into a
# function called as a condition).
make_prefix() {
  wineboot --init >/dev/null 2>&1 || return
  wineserver --wait || return
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || return
  # Debian's Wine looks for its bitmap fonts (MS Sans Serif) only here.
  if [ -d /usr/share/wine/fonts ]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || return
  fi
  wineserver --wait
}

# Written last: a prefix whose making was cut short is made again.
ready=$WINEPREFIX/kadenzor-prefix-ready
if [ ! -e "$ready" ]; then
  # One maker at a time: ctest starts several programs at once, which wait
  # here until the prefix is whole.
  mkdir -p "$WINEPREFIX"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$ready" ]; then
    # Wine's only retry here: a first start of wineboot that fails (seen
    # when its wineserver starts on a loaded machine) is run once more.
    if ! make_prefix; then
      echo "wine-run.sh: making the Wine prefix $WINEPREFIX failed; once more" >&2
      wineserver --kill || true
      make_prefix || { echo "wine-run.sh: making the Wine prefix $WINEPREFIX failed" >&2; exit 1; }
    fi
    touch "$ready"
  fi
  exec 9>&-
fi
[ -n "$program" ] || exit 0
if [ "${KADENZOR_NEEDS_DISPLAY:-0}" = 1 ] && [ -z "${DISPLAY:-}" ]; then
  echo "wine-run.sh: $(basename "$program") opens windows and needs an X display; run ctest under xvfb-run -a, as scripts/windows-test.sh does" >&2
  exit 1
fi
exec wine "$@"
