#!/usr/bin/env bash
# Builds Kadenzor and runs every test. Extra arguments go to CMake;
# KADENZOR_PRESET names the configuration in CMakePresets.json (default:
# default), KADENZOR_BUILD_DIR the build folder (default: build).
# KADENZOR_SKIP_LONG=1 leaves out what a second run in CI need not repeat:
# the tests labelled long (the differential shards), the cross builds and
# the Windows build; KADENZOR_CROSS_ARCHES= (empty) leaves out the cross
# builds alone, KADENZOR_WINDOWS=0 the Windows build alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
build=${KADENZOR_BUILD_DIR:-build}
cmake --preset "${KADENZOR_PRESET:-default}" -B "$build" "$@"
cmake --build "$build"
if [ "${KADENZOR_SKIP_LONG:-0}" = 1 ]; then
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --label-exclude long
else
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
  # The same results on Debian's other architectures, under qemu-user.
  KADENZOR_BUILD_DIR="$build" scripts/cross-test.sh
  # The Windows build and its tests under Wine, with the same results.
  KADENZOR_BUILD_DIR="$build" scripts/windows-test.sh
fi
