#!/usr/bin/env bash
# Builds the .deb from a build folder, checks it, unpacks it into an empty
# folder and starts the unpacked program on a virtual X display, where it must
# show its window and quit cleanly when the window is closed.
# Usage: install_and_start.sh BUILD-DIR CLOSE-WINDOW-HELPER
set -euo pipefail
build=$1
close_window=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack could not build the package"
fi
debs=("$work"/out/kadenzor_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no kadenzor_*.deb"
deb=${debs[0]}
echo "built $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/kadenzor \
    usr/share/applications/kadenzor.desktop \
    usr/share/metainfo/io.github.kadenzor.Kadenzor.metainfo.xml \
    usr/share/icons/hicolor/32x32/apps/kadenzor.png \
    usr/share/doc/kadenzor/copyright; do
    grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done
# Without dpkg-shlibdeps, CPack leaves the libraries out of Depends silently.
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "Depends does not name the Qt libraries: $(dpkg-deb --field "$deb" Depends)"

# Tolerated for a package built locally by CPack rather than by Debian's tools:
#   no-manual-page   the program takes no arguments of its own
#   no-changelog     our history is git, not a Debian changelog
lintian --fail-on error,warning \
    --suppress-tags no-manual-page,no-changelog \
    "$deb" || fail "lintian found problems"

dpkg-deb -x "$deb" "$work/root"
appstreamcli validate-tree --no-net "$work/root" || fail "the installed metadata does not fit together"

wm_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/kadenzor.desktop")
icon_sizes=$(find "$work/root/usr/share/icons/hicolor" -mindepth 1 -maxdepth 1 -name '*x*' -printf '%f\n' | sed 's/x.*//' | xargs)
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/start_and_close.sh" "$work/root/usr/bin/kadenzor" "$close_window" "$wm_class" "$icon_sizes"
