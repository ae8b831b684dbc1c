#!/usr/bin/env bash
# Builds Kadenzor and starts it. Until the window is built, this runs the
# core benchmark, which shows the prediction working.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${KADENZOR_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build"
exec "$build/bench/core_bench"
