#!/usr/bin/env bash
# Installs the program from a build folder into ROOT (prefix /usr) as the
# package installs it, and checks that the files a desktop needs are there.
# Usage: install_root.sh BUILD-DIR ROOT APP-ID
set -euo pipefail
build=$1
root=$2
app_id=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
for path in usr/bin/kadenzor \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/icons/hicolor/32x32/apps/kadenzor.png \
    usr/share/man/man1/kadenzor.1.gz \
    usr/share/man/de/man1/kadenzor.1.gz; do
    [ -f "$root/$path" ] || fail "the install lacks /$path"
done
