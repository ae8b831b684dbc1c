#!/usr/bin/env bash
# Builds the binary packages a second time, varied as Debian's
# reproducibility checks vary a build: another folder, user, time zone,
# locale, umask and job count, the same SOURCE_DATE_EPOCH (dpkg-buildpackage
# takes it from debian/changelog). The second build starts from the source
# package of the first, as a builder's does. The .deb files must be
# bit-identical; where not, diffoscope (if installed) or a listing shows what
# differs. BUILT-DIR holds a build already made (its .dsc and .deb files);
# without it, a first build without the tests is made from a copy of this
# tree in WORK-DIR/first. The second build leaves the tests out (the nocheck
# option and profile): they are not in the package. Needs root, to build the
# second as another user. DEB_CXXFLAGS_APPEND and the like reach both builds.
# Usage: scripts/check-reproducible.sh WORK-DIR [BUILT-DIR]
set -euo pipefail
work=$(realpath -m "$1")
rm -rf "$work"
mkdir -p "$work"

if [ -n "${2-}" ]; then
  first=$(realpath "$2")
else
  first=$work/first
  mkdir -p "$first/kadenzor"
  (cd "$(dirname "$0")/.." && git ls-files -z --cached --others --exclude-standard |
    xargs -0 tar -c --no-recursion -f -) | tar -x -C "$first/kadenzor" -f -
  start=$SECONDS
  (cd "$first/kadenzor" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 \
    DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc)
  echo "== first build took $((SECONDS - start)) s"
fi

# The second: a longer path, another user, 14 hours ahead of UTC (a POSIX
# zone, so no time zone data is needed), German, umask 002, one job.
second=$work/second/a/longer/path
mkdir -p "$second"
dsc=$(ls "$first"/kadenzor_*.dsc)
cp "$dsc" "$first"/kadenzor_*.tar.* "$second/"
chown -R nobody:nogroup "$work/second"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
start=$SECONDS
(cd "$second" && umask 002 && as_nobody dpkg-source -x "$(basename "$dsc")" kadenzor)
(cd "$second/kadenzor" && umask 002 && TZ=KIT-14 LC_ALL=de_DE.UTF-8 \
  HOME=$work/second DEB_BUILD_PROFILES=nocheck DEB_BUILD_OPTIONS="nocheck parallel=1" \
  as_nobody dpkg-buildpackage -us -uc -b)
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
