#!/usr/bin/env bash
# Cross-builds the core, the calculate command and their tests for arm64 and
# s390x (big-endian), runs the tests under qemu-user, and checks that the
# digest of the differential inputs' results equals the software path's on
# this machine (built in KADENZOR_BUILD_DIR, default build).
# KADENZOR_CROSS_ARCHES: the processors (default "aarch64 s390x"; empty: none).
set -euo pipefail
cd "$(dirname "$0")/.."
arches=${KADENZOR_CROSS_ARCHES-aarch64 s390x}
[ -n "$arches" ] || exit 0
host_build=${KADENZOR_BUILD_DIR:-build}
random_inputs=20000

cmake --build "$host_build" --target differential_digest
expected=$("$host_build/tests/differential/differential_digest" fuzz/corpus "$random_inputs")

for arch in $arches; do
  build="build-$arch"
  echo "== $arch"
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/cross.cmake" \
    -DKADENZOR_CROSS_ARCH="$arch" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DKADENZOR_BUILD_UI=OFF -DKADENZOR_BUILD_BENCHMARKS=OFF
  cmake --build "$build"
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
  digest=$(qemu-"$arch" -L /usr/"$arch"-linux-gnu "$build/tests/differential/differential_digest" \
    fuzz/corpus "$random_inputs")
  if [ "$digest" != "$expected" ]; then
    echo "$arch: digest $digest, x86 software path $expected" >&2
    exit 1
  fi
  echo "$arch: digest $digest equals x86's"
done
