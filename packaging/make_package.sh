#!/usr/bin/env bash
# Builds the .deb from a build folder into OUT-DIR as kadenzor.deb, checks
# what it holds and unpacks it into OUT-DIR/root for the tests that follow.
# Usage: make_package.sh BUILD-DIR OUT-DIR APP-ID VERSION
set -euo pipefail
build=$1
out=$2
app_id=$3
version=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    fail "cpack could not build the package"
fi
debs=("$out"/cpack/kadenzor_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no kadenzor_*.deb"
echo "built $(basename "${debs[0]}")"
mv "${debs[0]}" "$out/kadenzor.deb"
deb=$out/kadenzor.deb

contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/kadenzor \
    "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/icons/hicolor/32x32/apps/kadenzor.png \
    usr/share/man/man1/kadenzor.1.gz \
    usr/share/man/de/man1/kadenzor.1.gz \
    usr/share/doc/kadenzor/copyright \
    usr/share/doc/kadenzor/changelog.gz; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done
# Without dpkg-shlibdeps, CPack leaves the libraries out of Depends silently.
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "Depends does not name the Qt libraries: $(dpkg-deb --field "$deb" Depends)"

dpkg-deb -x "$deb" "$out/root"
entry=$(zcat "$out/root/usr/share/doc/kadenzor/changelog.gz" | head -n 1)
[[ $entry == "kadenzor ($version) "* ]] ||
    fail "the changelog's latest entry is not for $version: $entry"
