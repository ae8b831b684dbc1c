#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and runs each for a bounded
# time on a copy of its committed corpus (fuzz/corpus/<target>), so the run
# never writes into the repository. Fails when any target finds a fault; the
# input that shows it and the target's log are kept in <build>/findings/.
# KADENZOR_FUZZ_SECONDS: seconds per target (default 60).
# KADENZOR_FUZZ_BUILD_DIR: build folder (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${KADENZOR_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${KADENZOR_FUZZ_SECONDS:-60}

cmake --preset fuzz -B "$build"
cmake --build "$build"

targets=(number_text time_text calculate_command differential)
failed=()
rm -rf "$build/corpus" "$build/findings"
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/findings/$target.log"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$target"/* "$corpus"/
  echo "== fuzz_$target for $seconds s"
  # Inputs up to 4 KiB; the command target makes huge texts by repetition.
  if "$build/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len=4096 \
    -timeout=30 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$log"
  else
    tail -n 60 "$log"
    failed+=("$target")
  fi
done

echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -ne 0 ]; then
  echo "faults found by: ${failed[*]} (inputs and logs in $build/findings/)" >&2
  exit 1
fi
