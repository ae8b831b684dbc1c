#!/usr/bin/env bash
# The installer as a Windows user meets it, under Wine in a fresh prefix of
# its own: the silent install (/S) puts the program, its Start-menu shortcut
# and its uninstall key with every value in place and writes nothing for the
# whole machine; the shortcut starts the installed program, which shows its
# window and exits with 0 when it is closed, and an install while it runs
# stops with exit code 2 and changes nothing; the silent uninstall, run as
# Settings > Apps runs it, leaves the prefix's files and the user's registry
# exactly as they were. Twice: in a fresh prefix, where the installer makes
# the parent folder and key itself (the uninstaller removes them again), and
# with both already there (it leaves them). Needs an X display for the window.
# Usage: installer_test.sh WINE-RUN SETUP WINDOW-PROBE EXE VERSION PREFIX
set -euo pipefail
wine_run=$1 setup=$2 probe=$3 exe=$4 version=$5
export WINEPREFIX=$6
if [ -z "${DISPLAY:-}" ]; then
  echo "installer_test.sh: the installed program's window needs an X display; run ctest under xvfb-run -a, as scripts/windows-test.sh does" >&2
  exit 1
fi
# No menu entries for the Linux desktop from the shortcut, no Gecko or Mono.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
trap 'wineserver -k 2>/dev/null || true' EXIT

win() { "$wine_run" "$@" | tr -d '\r'; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# The prefix's files and the user's registry, without the times Wine stamps
# on its keys, once every Wine process has ended and the registry is saved.
# Left out: the uninstaller's copy of itself in the temporary folder, which
# runs the uninstall and which Windows deletes at the next start.
snapshot() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp/*' -prune -o -print | sort)
  sed -e 's/^\(\[.*\]\) [0-9]*$/\1/' -e '/^#time=/d' "$WINEPREFIX/user.reg"
}

{ read -r local_appdata; read -r appdata; } < <(win cmd /c 'echo %LOCALAPPDATA%&echo %APPDATA%')
folder="$local_appdata\\Programs\\Kadenzor"
shortcut="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Kadenzor.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kadenzor'
unix() { winepath -u "$1" 2>/dev/null; }

round() { # NAME
  local before after installed values expected
  before=$(snapshot)
  "$wine_run" "$setup" /S || fail "$1: the silent install exited with $?"
  wineserver -w
  cmp -s "$exe" "$(unix "$folder\\Kadenzor.exe")" || fail "$1: Kadenzor.exe not installed"
  [ -f "$(unix "$folder\\uninstall.exe")" ] || fail "$1: no uninstall.exe"
  [ -f "$(unix "$shortcut")" ] || fail "$1: no Start-menu shortcut"
  ! grep -q Kadenzor "$WINEPREFIX/system.reg" || fail "$1: the install wrote for the whole machine"

  values=$(win reg query "$key" | sed -n 's/^    \([A-Za-z]*\)    \(REG_[A-Z]*\)    \(.*\)$/\1 \2 \3/p' |
    grep -v '^Made' | sort)
  expected=$(sort <<EOF
DisplayName REG_SZ Kadenzor
DisplayVersion REG_SZ $version
Publisher REG_SZ Kadenzor developers
DisplayIcon REG_SZ $folder\\Kadenzor.exe,0
InstallLocation REG_SZ $folder
UninstallString REG_SZ "$folder\\uninstall.exe"
QuietUninstallString REG_SZ "$folder\\uninstall.exe" /S
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
EstimatedSize REG_DWORD $(printf '0x%x' $((($(stat -c %s "$exe") + 1023) / 1024)))
EOF
  )
  diff <(echo "$expected") <(echo "$values") || fail "$1: the uninstall key's values (< expected, > found)"

  # From the shortcut; while the program runs, a second install cannot
  # replace it: it stops with exit code 2 and leaves the install as it was.
  installed=$(snapshot)
  [ "$(win "$probe" "$shortcut" TForm1 "\"$(winepath -w "$setup" 2>/dev/null)\" /S")" = \
    "$folder\\Kadenzor.exe"$'\n'"command exit code 2" ] ||
    fail "$1: the shortcut did not start the installed program, its window did not come, or the install over it did not stop with 2"
  diff <(echo "$installed") <(snapshot) || fail "$1: the install over the running program changed the install"

  win "$folder\\uninstall.exe" /S || fail "$1: the silent uninstall exited with $?"
  after=$(snapshot)
  diff <(echo "$before") <(echo "$after") || fail "$1: the uninstall left the prefix changed (< before, > after)"
  echo "$1: installed, started and removed without a trace"
}

round "fresh prefix"
mkdir -p "$(unix "$local_appdata")/Programs"
win reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null
round "parent folder and key there before"
rm -rf "$WINEPREFIX"
