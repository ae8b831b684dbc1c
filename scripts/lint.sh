#!/usr/bin/env bash
# clang-format and clang-tidy over our own code; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KADENZOR_BUILD_DIR:-build}
mapfile -t files < <(git ls-files '*.h' '*.cpp')
clang-format --dry-run --Werror "${files[@]}"
mapfile -t sources < <(git ls-files 'core/*.cpp' 'ui/*.cpp' 'app/*.cpp')
clang-tidy -p "$build" --quiet "${sources[@]}"
