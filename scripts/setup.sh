#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# setup.sh [play] [package] [test]: installs the Debian packages that are missing, so a
# second run does nothing. Always what building the games needs, with CMake's default
# generator (make) or Ninja; with `play` also what they use at run time (fonts, Qt's
# German texts, Qt's Wayland platform), with `package` what scripts/package.sh needs
# (debhelper, lintian and the Build-Depends of packaging/debian/control, without the
# test tools when DEB_BUILD_OPTIONS has nocheck), with `test` the run-time packages and
# the tools of the test suite and the benchmarks. Uses apt-get as root, sudo otherwise.
set -euo pipefail

packages=(g++ make cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev)
# The table's bold italic line is DejaVu Sans Bold Oblique, which only the extra package
# has (without it the font is slanted by Qt, and the pixel tests see other pixels).
# A date in a Chinese, Japanese or Korean locale needs a CJK font (2006年03月06日).
# On a Wayland desktop the games open windows of their own through Qt's Wayland platform.
runtime=(fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei qt6-translations-l10n qt6-wayland)
build_deps=0
for level in "$@"; do
  case $level in
    play) packages+=("${runtime[@]}") ;;
    # dpkg-buildpackage checks for build-essential by name, whatever compiler is there.
    package)
      packages+=(build-essential debhelper dpkg-dev lintian appstream)
      build_deps=1
      ;;
    test) packages+=(
      "${runtime[@]}" clang-format clang-tidy
      xvfb xauth xdotool xclip imagemagick x11-utils
      libbenchmark-dev libx11-dev pkg-config
      desktop-file-utils appstream file man-db locales parallel
    )
    # The accessibility tests: a session bus, the AT-SPI bus and its Python client, and
    # the screen reader Orca with its speech server, a voice, a window manager and
    # gsettings to switch the desktop's accessibility on.
    packages+=(dbus-x11 at-spi2-core python3-pyatspi
      orca speech-dispatcher espeak-ng openbox libglib2.0-bin)
    # The Wayland test: a compositor. (The help window's placement tests use the
    # window manager above.)
    packages+=(weston) ;;
    *) echo "usage: scripts/setup.sh [play] [package] [test]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The package's Build-Depends have their one home in its control file; apt reads them
# there (with the nocheck profile when the tests are not to run).
here=$(cd "$(dirname "$0")/.." && pwd)
profiles=${DEB_BUILD_PROFILES:-}
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* && " $profiles " != *" nocheck "* ]] &&
  profiles="${profiles:+$profiles }nocheck"
build_deps_met() {
  command -v dpkg-checkbuilddeps >/dev/null &&
    (cd "$here/packaging" && DEB_BUILD_PROFILES=$profiles dpkg-checkbuilddeps debian/control 2>/dev/null)
}
[[ $build_deps -eq 1 ]] && build_deps_met && build_deps=0
[[ ${#missing[@]} -eq 0 && $build_deps -eq 0 ]] && exit 0

[[ ${#missing[@]} -eq 0 ]] || echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || {
    echo "Installing needs root, and sudo is missing: run this command as root, or install sudo first (as root: apt-get install sudo)." >&2
    exit 1
  }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
[[ ${#missing[@]} -eq 0 ]] ||
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
if [[ $build_deps -eq 1 ]]; then
  echo "Installing the Build-Depends of packaging/debian/control${profiles:+ (profiles: $profiles)}"
  "${as_root[@]}" apt-get build-dep -y -qq --no-install-recommends ${profiles:+-P "${profiles// /,}"} "$here/packaging"
fi
