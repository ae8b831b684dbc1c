#!/usr/bin/env bash
# Installs the Debian packages that Kadenzor needs, and generates the locales
# the widget tests run under. Does nothing when they are all there already.
# Works on Debian 12, 13 and unstable: where a package's name carries a
# version, the one apt offers is asked for.
# Usage: scripts/install-deps.sh [run|test]
#   run:  what building and running the program needs (scripts/run.sh)
#   test: that and what the tests, the linters, the cross builds, the
#         Windows build and the Debian package's checks need (scripts/test.sh,
#         CI); the default
set -euo pipefail
what=${1:-test}
case $what in
  run | test) ;;
  *) echo "Usage: $0 [run|test]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt run to finish rather than failing on its lock.
lock=(-o DPkg::Lock::Timeout=600)

run_packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-base-dev-tools libicu-dev
  qt6-wayland qt6-translations-l10n
  fonts-liberation2
)
packages=("${run_packages[@]}")
locales=()
if [ "$what" = test ]; then
  # The libweston that apt's weston is built against, e.g. "libweston-14".
  weston_library() {
    { apt-cache depends weston 2>/dev/null || true; } | sed -n 's/^ *Depends: \(libweston-[0-9]*\)-0$/\1/p' | head -n 1
  }
  libweston=$(weston_library)
  if [ -z "$libweston" ]; then
    # A fresh machine has no package lists yet.
    $sudo apt-get "${lock[@]}" update -q
    libweston=$(weston_library)
  fi
  [ -n "$libweston" ] || { echo "install-deps.sh: apt offers no weston" >&2; exit 1; }
  packages+=(
    pkgconf
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl-dev adwaita-qt6
    xvfb xauth x11-utils x11-xserver-utils
    weston "$libweston-dev"
    at-spi2-core dbus python3-pyatspi
    orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng
    clang-format clang-tidy clang libclang-rt-dev
    dpkg-dev debhelper lintian autopkgtest piuparts mmdebstrap desktop-file-utils appstream xdotool libx11-dev libxdamage-dev
    devscripts man-db
    locales
    g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user googletest
    g++-arm-linux-gnueabi g++-arm-linux-gnueabihf g++-i686-linux-gnu
    g++-mips64el-linux-gnuabi64 g++-powerpc64le-linux-gnu g++-riscv64-linux-gnu
    # The Windows build (scripts/windows-test.sh, scripts/windows.sh):
    # mingw-w64's -posix compilers (GoogleTest needs std::mutex), Wine to run
    # its programs, Wine's bitmap fonts, NSIS and zip for the downloads. The
    # same names on Debian 12, 13 and unstable.
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev wine wine64 fonts-wine nsis zip
  )
  locales=(de_DE.UTF-8 en_US.UTF-8 fr_FR.UTF-8 C.UTF-8)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# `locale -a` spells them as de_DE.utf8.
available=$(locale -a 2>/dev/null || true)
missing_locales=()
for l in "${locales[@]}"; do
  grep -qx "${l%%.*}.utf8" <<<"$available" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

if [ ${#missing[@]} -ne 0 ]; then
  $sudo apt-get "${lock[@]}" update -q
  # No recommends: they pull in a GTK platform theme that slows every start,
  # and devscripts' (for hardening-check) would add dozens of packages.
  $sudo apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
for l in "${missing_locales[@]}"; do
  $sudo localedef -i "${l%%.*}" -f UTF-8 "$l"
done
