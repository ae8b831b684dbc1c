#!/usr/bin/env bash
# Reconfigures BUILD-DIR, a build whose tests have run where some test tools
# were missing (a package build), now that they are installed and with the
# CMake options given (e.g. the benchmarks on), builds what that adds and
# runs the tests it adds, and again those that skip themselves where a tool
# is missing (SKIP_RETURN_CODE), as they may have done in the first run.
# Usage: scripts/test-added.sh BUILD-DIR [CMAKE-OPTION...]
set -euo pipefail
build=$1
shift
tests() { ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
skipping() {
  ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if any(p["name"] == "SKIP_RETURN_CODE" for p in test.get("properties", [])):
        print(test["name"])'
}
before=$(tests)
cmake "$build" "$@"
cmake --build "$build"
names=$({ comm -13 <(printf '%s\n' "$before") <(tests); skipping; } | sort -u |
  sed 's/[][\\.*^$()+?{}|]/\\&/g' | paste -sd '|')
if [ -z "$names" ]; then
  echo "no tests added"
  exit 0
fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "^($names)\$"
