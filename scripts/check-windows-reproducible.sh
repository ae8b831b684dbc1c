#!/usr/bin/env bash
# Builds the Windows downloads twice from copies of this tree, the second in
# another, longer folder with another time zone, locale, umask and job
# count, both with the same SOURCE_DATE_EPOCH (the last commit's time), and
# compares Kadenzor.exe, the installer and the portable zip byte for byte.
# Only the shipped targets are built (the windows-release preset, no tests).
# Where files differ, it shows the first differing bytes and the PE headers'
# differences. Usage: scripts/check-windows-reproducible.sh WORK-DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "$1")
rm -rf "$work"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

copy_tree() { # DEST
  mkdir -p "$1"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -c --no-recursion -f -) | tar -x -C "$1" -f -
}
build() { # TREE JOBS
  (cd "$1" && cmake --preset windows-release -B build >/dev/null &&
    cmake --build build -j "$2" --target kadenzor_installer kadenzor_portable_zip >/dev/null)
}

first=$work/first/kadenzor
second=$work/second/a/much/longer/path/kadenzor
copy_tree "$first"
copy_tree "$second"
start=$SECONDS
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 build "$first" 6)
echo "== first build took $((SECONDS - start)) s"
start=$SECONDS
(umask 002 && TZ=KIT-14 LC_ALL=de_DE.UTF-8 build "$second" 2)
echo "== second build took $((SECONDS - start)) s"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/build/CMakeCache.txt")
status=0
for file in win/Kadenzor.exe "Kadenzor-$version-setup.exe" "Kadenzor-$version-portable.zip"; do
  a=$first/build/$file b=$second/build/$file
  if cmp -s "$a" "$b"; then
    echo "$(basename "$file"): identical ($(sha256sum <"$a" | cut -c1-16), $(stat -c %s "$a") bytes)"
    continue
  fi
  status=1
  echo "$(basename "$file"): DIFFERENT; first differing bytes (offset, octal):"
  cmp -l "$a" "$b" | head -n 20 || true
  if [[ $file == *.exe ]]; then
    diff <(x86_64-w64-mingw32-objdump -x "$a" | sed 1,2d) <(x86_64-w64-mingw32-objdump -x "$b" | sed 1,2d) | head -n 40 || true
  fi
done
exit $status
