#!/usr/bin/env bash
# clang-format and clang-tidy over our own code; fails on any finding.
# Lists files with find, not git, so that it also runs on an exported tree.
# KADENZOR_BUILD_DIR: the configured build whose compile commands clang-tidy
# reads (default build); the fuzz targets' commands come from the fuzz
# configuration that scripts/fuzz.sh builds (KADENZOR_FUZZ_BUILD_DIR, default
# build-fuzz), configured here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KADENZOR_BUILD_DIR:-build}
fuzz_build=${KADENZOR_FUZZ_BUILD_DIR:-build-fuzz}
jobs=$(nproc)

mapfile -t files < <(find core command form ui app win tests bench fuzz -name '*.h' -o -name '*.cpp' | sort)
clang-format --dry-run --Werror "${files[@]}"

# The program itself, under the full .clang-tidy.
mapfile -t sources < <(find core command ui app -name '*.cpp' | sort)
run-clang-tidy -quiet -j "$jobs" -p "$build" "${sources[@]}"

# Tests, benchmarks and fuzz targets under the same checks but four: Qt Test
# runs test functions that must be member slots, in "private slots:"
# sections that follow other private members; the analyzer cannot follow Qt's
# ownership of the functor that a single-shot timer takes (the drivers answer
# the error box with one); and Google Benchmark's loop is `for (auto _ : state)`.
test_checks='-readability-convert-member-functions-to-static,-readability-redundant-access-specifiers'
test_checks+=',-clang-analyzer-cplusplus.NewDeleteLeaks,-clang-analyzer-deadcode.DeadStores'
mapfile -t test_sources < <(find tests bench -name '*.cpp' | sort)
run-clang-tidy -quiet -j "$jobs" -p "$build" -checks="$test_checks" "${test_sources[@]}"

cmake --preset fuzz -B "$fuzz_build" >/dev/null
mapfile -t fuzz_sources < <(find fuzz -name '*.cpp' | sort)
run-clang-tidy -quiet -j "$jobs" -p "$fuzz_build" -checks="$test_checks" "${fuzz_sources[@]}"
