#!/usr/bin/env bash
# What we ship stands alone: each program (the installer; Kadenzor.exe has
# cmake/check-pe.sh) imports only DLLs that every Windows since 7 has in its
# system folder, none that would have to lie beside it.
# Usage: stands_alone_test.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift
windows_dlls='advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleacc oleaut32 shell32 shlwapi user32 uxtheme version'
status=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: \(.*\)\.[dD][lL][lL]$/\1/p' | tr '[:upper:]' '[:lower:]' | sort -u)
  [ -n "$dlls" ] || { echo "$program: no imports found" >&2; status=1; }
  for dll in $dlls; do
    if [[ " $windows_dlls " != *" $dll "* ]]; then
      echo "$program imports $dll.dll, which Windows does not ship" >&2
      status=1
    fi
  done
  echo "$(basename "$program"): ${dlls//$'\n'/ }"
done
exit $status
