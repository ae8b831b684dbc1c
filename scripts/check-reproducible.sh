#!/usr/bin/env bash
# Builds the binary packages twice, as Debian's reproducibility checks vary a
# build: another folder, user, time zone, locale, umask and job count, the
# same SOURCE_DATE_EPOCH (dpkg-buildpackage takes it from debian/changelog).
# The .deb files must be bit-identical; where not, diffoscope (if installed)
# or a listing shows what differs. Without the tests (the nocheck option and
# profile, which leaves out their build dependencies): they are not
# in the package. The first build makes the source package too. Needs root,
# to build the second as another user.
# Usage: scripts/check-reproducible.sh WORK-DIR
set -euo pipefail
work=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"

cd "$here/.."
# A copy of the tree (tracked and new files) in FOLDER/kadenzor, owned by OWNER.
copy_tree() {
  mkdir -p "$1/kadenzor"
  git ls-files -z --cached --others --exclude-standard | xargs -0 tar -c --no-recursion -f - |
    tar -x -C "$1/kadenzor" -f -
  chown -R "$2" "$1"
}
first=$work/first
# The second: a longer path, another user, half a day ahead, German, umask
# 002, one job.
second=$work/second/a/longer/path
copy_tree "$first" root:root
copy_tree "$second" nobody:nogroup

start=$SECONDS
(cd "$first/kadenzor" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 \
  DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc)
echo "== first build took $((SECONDS - start)) s"
start=$SECONDS
(cd "$second/kadenzor" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=de_DE.UTF-8 \
  HOME=$work/second DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS="nocheck parallel=1" \
  setpriv --reuid=nobody --regid=nogroup --clear-groups dpkg-buildpackage -us -uc -b)
echo "== second build took $((SECONDS - start)) s"

status=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  if cmp "$deb" "$second/$name"; then
    echo "$name: identical ($(sha256sum <"$deb" | cut -c1-16))"
    continue
  fi
  status=1
  if command -v diffoscope >/dev/null; then
    diffoscope "$deb" "$second/$name" || true
  else
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/$name") || true
    diff <(dpkg-deb -I "$deb") <(dpkg-deb -I "$second/$name") || true
  fi
done
exit $status
