#!/usr/bin/env bash
# Runs piuparts on a built .deb: in a fresh chroot of this machine's Debian
# release, from the mirror its apt sources name, the package must install,
# remove and purge cleanly, leaving no file behind. (There is no earlier
# version in an archive yet to upgrade from.) The chroot comes from
# mmdebstrap, in half the time piuparts' own debootstrap takes. Needs root.
# Usage: scripts/piuparts.sh DEB
set -euo pipefail
deb=$(realpath "$1")
for tool in piuparts mmdebstrap; do
  command -v "$tool" >/dev/null ||
    apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$tool"
done
# The main archive's address, as apt uses it here: "500 <uri> bookworm/main ...".
mirror=$(apt-cache policy | sed -n 's|^ *[0-9]* \(https\?://[^ ]*\) [a-z]*/main .*|\1|p' | head -n 1)
[ -n "$mirror" ] || { echo "piuparts.sh: no Debian mirror in apt's sources" >&2; exit 1; }
. /etc/os-release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What piuparts' own chroot has: the minimal base and eatmydata.
mmdebstrap --variant=minbase --include=eatmydata "$VERSION_CODENAME" "$work/base.tar.gz" "$mirror"
piuparts --distribution="$VERSION_CODENAME" --mirror="$mirror" --basetgz="$work/base.tar.gz" "$deb"
