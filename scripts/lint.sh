#!/usr/bin/env bash
# clang-format and clang-tidy over our own code; fails on any finding.
# Lists files with find, not git, so that it also runs on an exported tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KADENZOR_BUILD_DIR:-build}
mapfile -t files < <(find core ui app tests bench fuzz packaging -name '*.h' -o -name '*.cpp' | sort)
clang-format --dry-run --Werror "${files[@]}"
mapfile -t sources < <(find core ui app -name '*.cpp' | sort)
clang-tidy -p "$build" --quiet "${sources[@]}"
