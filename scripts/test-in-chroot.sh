#!/usr/bin/env bash
# Builds and checks the Debian package in a chroot of a Debian release (e.g.
# bookworm, trixie, sid) from a copy of this tree, as the release's builders
# and its QA would:
# - the package built with dpkg-buildpackage where only its build
#   dependencies are installed, with the tests a builder can run
#   (warnings are errors here, through DEB_CXXFLAGS_APPEND);
# - lintian on the .changes, autopkgtest on the installed package.
# The built files are copied to build-package/SUITE/. Then, by default:
# - with scripts/install-deps.sh's test tools installed, the tests the
#   builder had to skip, on the same build; the other architectures under
#   qemu-user (scripts/cross-test.sh, unless KADENZOR_CROSS_ARCHES is empty);
# - a Clang Release build.
# With "package", instead of those: a second build of the package, varied as
# Debian's reproducibility checks vary one, must give the same .deb files
# (scripts/check-reproducible.sh).
# The chroot comes from scripts/make-chroot.sh. Needs root.
# Usage: scripts/test-in-chroot.sh SUITE [package]
set -euo pipefail
cd "$(dirname "$0")/.."
suite=$1
mode=${2:-all}
root=${KADENZOR_CHROOT_DIR:-/var/cache/kadenzor-chroots}/$suite
src=/src/kadenzor

scripts/make-chroot.sh "$suite"

mounts=()
unmount_all() {
  # Daemons the tests started (D-Bus, X servers) would hold the mounts.
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null
  done
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
}
trap unmount_all EXIT
mount_at() {
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounts+=("$target")
}
mount_at /proc -t proc proc
mount_at /sys -t sysfs sysfs
mount_at /dev --bind /dev
mount_at /dev/pts --bind /dev/pts
mount_at /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_at /tmp -t tmpfs -o mode=1777 tmpfs
mount_at /run -t tmpfs -o mode=755 tmpfs
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# A fresh copy of the tree (tracked and new files, no build folders).
rm -rf "$root$src"
mkdir -p "$root$src"
git ls-files -z --cached --others --exclude-standard | xargs -0 tar -c --no-recursion -f - |
  tar -x -C "$root$src" -f -

in_chroot() {
  env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 CI="${CI:-}" ${KADENZOR_CROSS_ARCHES+KADENZOR_CROSS_ARCHES="$KADENZOR_CROSS_ARCHES"} chroot "$root" /bin/bash -c "cd $src && $1"
}
phase() { # NAME COMMAND: runs COMMAND in the chroot and says how long it took
  local start=$SECONDS
  echo "== $suite: $1"
  in_chroot "$2"
  echo "== $suite: $1 took $((SECONDS - start)) s"
}
# Without recommends, as Debian's builders install them. A chroot kept from
# an earlier run still has the test tools: the build is then not a clean one,
# but the same tests run.
phase "the build dependencies on Debian $(cat "$root/etc/debian_version")" \
  'apt-get -o DPkg::Lock::Timeout=600 update -q &&
   DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 build-dep -y -q --no-install-recommends ./'
build=obj-$(in_chroot 'dpkg-architecture -qDEB_HOST_GNU_TYPE 2>/dev/null')
# The builder has no CI variable: a missing test tool skips the test.
phase "dpkg-buildpackage" "rm -f ../kadenzor_* && env -u CI DEB_CXXFLAGS_APPEND=-Werror \
  DEB_BUILD_OPTIONS=parallel=\$(nproc) dpkg-buildpackage -us -uc"
phase "lintian and autopkgtest" 'DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends lintian autopkgtest'
phase "lintian" 'lintian --pedantic --display-info --fail-on error,warning ../kadenzor_*.changes'
phase "autopkgtest" 'rm -rf ../autopkgtest && autopkgtest --output-dir ../autopkgtest ../kadenzor_*.changes -- null'
rm -rf "build-package/$suite"
mkdir -p "build-package/$suite"
cp "$root/src/"kadenzor_* "$root/src/"kadenzor-* "build-package/$suite/" 2>/dev/null || true
if [ "$mode" = package ]; then
  phase "the package built again, varied" "DEB_CXXFLAGS_APPEND=-Werror scripts/check-reproducible.sh /src/again .."
  exit 0
fi
phase "the test tools" 'scripts/install-deps.sh test'
phase "the tests the builder skipped, the benchmarks" "scripts/test-added.sh $build -DKADENZOR_BUILD_BENCHMARKS=ON"
if [ -n "${KADENZOR_CROSS_ARCHES-all}" ]; then
  phase "the other architectures" "KADENZOR_BUILD_DIR=$build scripts/cross-test.sh"
fi
# One build for both: the optimiser's warnings at -O3 and Clang's own.
phase "Clang Release build" 'cmake --preset clang-release && cmake --build build-clang'
