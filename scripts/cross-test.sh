#!/usr/bin/env bash
# Cross-builds the core, the calculate command and their tests for Debian's
# other architectures, runs the tests under qemu-user, and checks that the
# digest of the differential inputs' results equals the software path's on
# this machine (built in KADENZOR_BUILD_DIR, default build). i386 builds the
# x87 path too, whose transcripts must have the same texts as the x87 path's
# here (its C library's logarithm and power may differ in the last place).
# KADENZOR_CROSS_ARCHES: the Debian architectures (default: all below; empty:
# none). Prints each architecture's digest and time per differential input.
set -euo pipefail
cd "$(dirname "$0")/.."
arches=${KADENZOR_CROSS_ARCHES-arm64 armel armhf i386 mips64el ppc64el riscv64 s390x}
[ -n "$arches" ] || exit 0
host_build=${KADENZOR_BUILD_DIR:-build}
random_inputs=20000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$host_build" --target differential_digest differential_digest_x87 differential_compare
host_tests="$host_build/tests/differential"
expected=$("$host_tests/differential_digest" fuzz/corpus "$random_inputs")
"$host_tests/differential_digest_x87" fuzz/corpus "$random_inputs" --transcripts >"$work/x87"
# Inputs per run of the digest: each reads four field texts, predicts up to
# twice (from the fields and from two doubles) and formats a duration.
inputs=$("$host_tests/differential_compare" "$work/x87" "$work/x87" | cut -d ' ' -f 1)

for arch in $arches; do
  build="build-$arch"
  echo "== $arch"
  cmake --preset "$arch" -B "$build"
  cmake --build "$build"
  # The long differential shards compare the two paths on i386 itself; the
  # digests below compare them with x86-64 instead.
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --label-exclude long
  emulator=$(sed -n 's/^KADENZOR_CROSS_EMULATOR:INTERNAL=//p' "$build/CMakeCache.txt")
  # User CPU time, which other work on the machine does not stretch.
  seconds=$({ TIMEFORMAT=%3U; time $emulator "$build/tests/differential/differential_digest" \
    fuzz/corpus "$random_inputs" >"$work/digest"; } 2>&1)
  digest=$(cat "$work/digest")
  if [ "$digest" != "$expected" ]; then
    echo "$arch: digest $digest, x86 software path $expected" >&2
    exit 1
  fi
  echo "$arch: software path, digest $digest equals x86's;" \
    "$(awk -v s="$seconds" -v n="$inputs" 'BEGIN { printf "%.0f", s * 1e6 / n }') µs per input under qemu"
  if [ -x "$build/tests/differential/differential_digest_x87" ]; then
    seconds=$({ TIMEFORMAT=%3U; time $emulator "$build/tests/differential/differential_digest_x87" \
      fuzz/corpus "$random_inputs" --transcripts >"$work/$arch-x87"; } 2>&1)
    # Its own line: a text that differs ends the step (in echo's arguments
    # the comparison's status would be lost).
    agreement=$("$host_tests/differential_compare" "$work/$arch-x87" "$work/x87")
    echo "$arch: x87 path against x86-64's: $agreement;" \
      "$(awk -v s="$seconds" -v n="$inputs" 'BEGIN { printf "%.0f", s * 1e6 / n }') µs per input under qemu"
  fi
done
