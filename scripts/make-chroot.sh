#!/usr/bin/env bash
# Makes a chroot of a Debian release (e.g. bookworm, trixie, sid) with
# mmdebstrap from the mirror this machine's apt sources name, in
# KADENZOR_CHROOT_DIR (default /var/cache/kadenzor-chroots), unless it is
# there already: later runs reuse it. Needs root.
# Usage: scripts/make-chroot.sh SUITE
set -euo pipefail
suite=$1
root=${KADENZOR_CHROOT_DIR:-/var/cache/kadenzor-chroots}/$suite
[ -x "$root/usr/bin/apt-get" ] && exit 0
command -v mmdebstrap >/dev/null ||
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends mmdebstrap
# The main archive's address, as apt uses it here: "500 <uri> bookworm/main ...".
mirror=$(apt-cache policy | sed -n 's|^ *[0-9]* \(https\?://[^ ]*\) [a-z]*/main .*|\1|p' | head -n 1)
[ -n "$mirror" ] || { echo "make-chroot.sh: no Debian mirror in apt's sources" >&2; exit 1; }
rm -rf "$root.new"
mkdir -p "$(dirname "$root")"
# Unstable's Release file may be past its Valid-Until on a mirror that is a
# snapshot; that is tolerated for this chroot only (the option stays in it).
# Without fsync for every file dpkg unpacks: a lost chroot is made again.
mmdebstrap --variant=apt --aptopt='Acquire::Check-Valid-Until "false"' --dpkgopt=force-unsafe-io \
  "$suite" "$root.new" "$mirror"
mv "$root.new" "$root"
