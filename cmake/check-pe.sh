#!/usr/bin/env bash
# Checks a Windows program as cmake/hardening.cmake builds it: ASLR with high
# entropy and DEP in its DLL characteristics (HIGH_ENTROPY_VA, DYNAMIC_BASE,
# NX_COMPAT), no time stamp in its header, and imports only from DLLs that
# Windows ships, none from the compiler's (libstdc++, libgcc, libwinpthread,
# libssp): the program stands alone. Prints what it found.
# Usage: check-pe.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1
program=$2
# The system DLLs a Win32 program of ours may use; a new one goes here.
windows_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|comctl32|comdlg32|shell32|shlwapi|ole32|oleaut32|oleacc|uxtheme|dwmapi|shcore|imm32|version|winmm)\.dll$'

headers=$("$objdump" -p "$program")
status=0
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  if ! grep -qw "$flag" <<<"$headers"; then
    echo "$program: $flag missing from its DLL characteristics" >&2
    status=1
  fi
done
stamp=$(sed -n 's/^Time\/Date[[:space:]]*//p' <<<"$headers")
if [ "$stamp" != "Thu Jan  1 00:00:00 1970" ]; then
  echo "$program: a time stamp in its header ($stamp)" >&2
  status=1
fi
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ ${#dlls[@]} -gt 0 ] || { echo "$program: no imports found" >&2; exit 1; }
for dll in "${dlls[@]}"; do
  if ! grep -qiE "$windows_dlls" <<<"$dll"; then
    echo "$program: imports $dll, which Windows does not ship" >&2
    status=1
  fi
done
echo "$(basename "$program"): $(grep -owE 'HIGH_ENTROPY_VA|DYNAMIC_BASE|NX_COMPAT' <<<"$headers" | tr '\n' ' ')time stamp 0; imports ${dlls[*]}"
exit $status
