#!/usr/bin/env bash
# The Windows step of the test command: configures the windows preset
# (64-bit Windows, Debian's mingw-w64), builds it in build-windows, runs its
# whole ctest under Wine, and checks that the differential inputs give under
# Wine what they give on this machine (built in KADENZOR_BUILD_DIR, default
# build): the software path's digest must be equal; the x87 path's numbers
# read, faults and time texts must be equal, its durations may differ in the
# last place where mingw-w64's logl and powl round otherwise than glibc's
# (counted, as for i386 in scripts/cross-test.sh). KADENZOR_WINDOWS=0 skips
# the step. Prints how long the Wine prefix and the whole step took.
#
# Everything runs on one X display of its own, `xvfb-run -a` around the whole
# step, which the tests that open windows need (cmake/windows_test.cmake):
# the Wine prefix's desktop lives on it, and Wine is done before it closes.
# The one retry for Wine's own failures is in making the prefix
# (cmake/wine-run.sh); no test is run twice.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${KADENZOR_WINDOWS:-1}" != 0 ] || exit 0
if [ "${KADENZOR_WINDOWS_ON_XVFB:-0}" != 1 ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    env KADENZOR_WINDOWS_ON_XVFB=1 "$PWD/scripts/windows-test.sh" "$@"
fi
start=$SECONDS
host_build=${KADENZOR_BUILD_DIR:-build}
build="build-windows"
random_inputs=20000
work=$(mktemp -d)
export WINEPREFIX=$PWD/$build/wineprefix
# Wine ends before the display does (the prefix's maker too, should the
# build fail); then the work folder goes.
trap 'wait; wineserver --wait 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --build "$host_build" --target differential_digest differential_digest_x87 differential_compare
cmake --preset windows
# The Wine prefix (cmake/wine-run.sh makes it on first use) is made beside
# the build, which does not run Wine; timed on its own.
(
  prefix_start=$SECONDS
  cmake/wine-run.sh --prefix-only "$build"
  echo "windows: Wine prefix ready in $((SECONDS - prefix_start)) s ($WINEPREFIX)"
) &
prefix=$!
cmake --build "$build"
wait "$prefix"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

host_tests=$host_build/tests/differential
windows_tests=$build/tests/differential
expected=$("$host_tests/differential_digest" fuzz/corpus "$random_inputs")
digest=$(cmake/wine-run.sh "$windows_tests/differential_digest.exe" fuzz/corpus "$random_inputs")
if [ "$digest" != "$expected" ]; then
  echo "windows: software path digest $digest, this machine's $expected" >&2
  exit 1
fi
echo "windows: software path, digest $digest equals this machine's"
"$host_tests/differential_digest_x87" fuzz/corpus "$random_inputs" --transcripts >"$work/x87"
cmake/wine-run.sh "$windows_tests/differential_digest_x87.exe" fuzz/corpus "$random_inputs" --transcripts \
  >"$work/windows-x87"
if cmp -s "$work/windows-x87" "$work/x87"; then
  echo "windows: x87 path, transcripts equal this machine's bit for bit"
else
  # Fails on any difference but a duration's last places.
  agreement=$("$host_tests/differential_compare" "$work/windows-x87" "$work/x87")
  echo "windows: x87 path against this machine's: $agreement"
fi
echo "windows: the step took $((SECONDS - start)) s"
