#!/usr/bin/env bash
# Builds the Debian source and binary packages from a copy of this tree (the
# tracked and new files, no build folders) in OUT-DIR, as a distribution does:
# dpkg-buildpackage, with the tests during the build unless DEB_BUILD_OPTIONS
# says nocheck, then lintian on the .changes (source and binaries), where an
# error or a warning fails. The build dependencies come from debian/control:
#   sudo apt-get build-dep ./
# Usage: scripts/package.sh OUT-DIR [dpkg-buildpackage option...]
set -euo pipefail
out=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."

rm -rf "$out"
mkdir -p "$out/kadenzor"
git ls-files -z --cached --others --exclude-standard | xargs -0 tar -c --no-recursion -f - |
  tar -x -C "$out/kadenzor" -f -
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-parallel=$(nproc)}
(cd "$out/kadenzor" && dpkg-buildpackage -us -uc "$@")
lintian --pedantic --display-info --fail-on error,warning "$out"/kadenzor_*.changes
