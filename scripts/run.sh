#!/usr/bin/env bash
# Builds Kadenzor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${KADENZOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build" --target kadenzor
exec "$build/app/kadenzor" "$@"
