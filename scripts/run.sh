#!/usr/bin/env bash
# Builds Kadenzor and starts it. Installs only what building and running
# need (scripts/test.sh installs the test tools), builds only the program,
# and lets a compiler's new warning pass: this is for using it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
build=${KADENZOR_BUILD_DIR:-build-run}
cmake --preset run -B "$build"
cmake --build "$build" --target kadenzor
exec "$build/app/kadenzor" "$@"
