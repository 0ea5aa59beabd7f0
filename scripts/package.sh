#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# scripts/package.sh [CMAKE_OPTION...]: installs what building the package needs, then
# builds the Debian package build-pkg/halvorin_VERSION_ARCH.deb with debhelper from a
# fresh copy of the source tree (the files git knows, or every file outside the build
# folders) and the packaging in packaging/debian. CMake options such as
# -DHALVORIN_HOMEPAGE_URL=... go to the build; HALVORIN_MAINTAINER="Name <address>" sets
# the package's Maintainer field. When lintian is installed, its pedantic report follows
# and an error or warning in it fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package

out=build-pkg
project_version=$(sed -n 's/^project(Halvorin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package_version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
arch=$(dpkg --print-architecture)
# The menu data and the manual pages carry the CMake version; the package must agree.
[[ ${package_version%-*} == "$project_version" ]] || {
  echo "packaging/debian/changelog is at $package_version, CMakeLists.txt at $project_version" >&2
  exit 1
}

# Only this script's own outputs go; a CMake build in build-pkg/ stays.
src=$out/halvorin-$project_version
rm -rf "$src" "$out"/halvorin_* "$out"/halvorin-dbgsym_*
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -f $f ]] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude='./_*' --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
rm -rf "$src/debian"
cp -r packaging/debian "$src/debian"
if [[ -n ${HALVORIN_MAINTAINER:-} ]]; then
  sed -i "s|^Maintainer: .*|Maintainer: $HALVORIN_MAINTAINER|" "$src/debian/control"
fi

echo "Building the package in $src (log: $out/build.log)"
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
if ! (cd "$src" && HALVORIN_CMAKE_ARGS="$*" dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
fi
rm -rf "$src"

deb=$out/halvorin_${package_version}_$arch.deb
[[ -f $deb ]] || { echo "dpkg-buildpackage wrote no $deb" >&2; exit 1; }
echo "Wrote $deb"

if command -v lintian >/dev/null; then
  report=$(lintian --info --pedantic "$deb" || true)
  [[ -n $report ]] && echo "$report"
  if grep -q '^[EW]: ' <<<"$report"; then
    echo "lintian reports errors or warnings" >&2
    exit 1
  fi
fi
