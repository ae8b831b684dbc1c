#!/usr/bin/env bash
# Runs piuparts on a built .deb: in a fresh chroot of this machine's Debian
# release, from the mirror its apt sources name, the package must install,
# remove and purge cleanly, leaving no file behind. (There is no earlier
# version in an archive yet to upgrade from.) Needs root.
# Usage: scripts/piuparts.sh DEB
set -euo pipefail
deb=$1
command -v piuparts >/dev/null ||
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends piuparts
# The main archive's address, as apt uses it here: "500 <uri> bookworm/main ...".
mirror=$(apt-cache policy | sed -n 's|^ *[0-9]* \(https\?://[^ ]*\) [a-z]*/main .*|\1|p' | head -n 1)
[ -n "$mirror" ] || { echo "piuparts.sh: no Debian mirror in apt's sources" >&2; exit 1; }
. /etc/os-release
piuparts --distribution="$VERSION_CODENAME" --mirror="$mirror" "$deb"
