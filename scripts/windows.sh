#!/usr/bin/env bash
# The Windows downloads, built on Debian: Kadenzor.exe, its installer
# (Kadenzor-<version>-setup.exe) and the portable zip holding the .exe alone
# (Kadenzor-<version>-portable.zip), cross-compiled with mingw-w64 in the
# windows-release configuration (no tests, stripped) and copied into one
# folder; prints their paths and sizes. Installs what it needs first.
# SOURCE_DATE_EPOCH (default: the last commit's time) is the date the zip
# and the installer give Kadenzor.exe, so that the same commit gives the
# same bytes (scripts/check-windows-reproducible.sh).
# Usage: scripts/windows.sh [OUT-DIR]   (default: dist-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-dist-windows}
scripts/install-deps.sh test
build="build-windows-release"
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
cmake --preset windows-release >/dev/null
cmake --build "$build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
mkdir -p "$out"
files=("$build/win/Kadenzor.exe" "$build/Kadenzor-$version-setup.exe" "$build/Kadenzor-$version-portable.zip")
cp "${files[@]}" "$out/"
for file in "${files[@]}"; do
  shipped=$out/$(basename "$file")
  printf '%-40s %9d bytes\n' "$shipped" "$(stat -c %s "$shipped")"
done
