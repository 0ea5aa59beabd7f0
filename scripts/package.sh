#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# scripts/package.sh [CMAKE_OPTION...]: installs what building the package needs, then
# builds the Debian source package (build-pkg/halvorin_VERSION.dsc with its tarballs) and
# from it the binary package build-pkg/halvorin_VERSION_ARCH.deb, with debhelper, from a
# fresh copy of the source tree (the files git knows, or every file outside the build
# folders) and the packaging in packaging/debian. The package build runs the test suite
# unless DEB_BUILD_OPTIONS has nocheck. CMake options such as
# -DHALVORIN_HOMEPAGE_URL=... go to the build; HALVORIN_MAINTAINER="Name <address>" sets
# the package's Maintainer field. Then lintian's pedantic report on both packages and
# appstreamcli's pedantic one on the .deb's AppStream data follow, and an error or a
# warning in either fails the script.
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
orig=$out/halvorin_$project_version.orig.tar.xz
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
# The upstream tarball, the same bytes for the same files: sorted, owned by root, dated by
# the changelog's newest entry.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)
export SOURCE_DATE_EPOCH
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
  -C "$out" -cf - "halvorin-$project_version" | xz -9 >"$orig"
cp -r packaging/debian "$src/debian"
if [[ -n ${HALVORIN_MAINTAINER:-} ]]; then
  sed -i "s|^Maintainer: .*|Maintainer: $HALVORIN_MAINTAINER|" "$src/debian/control"
fi

echo "Building the package in $src (log: $out/build.log)"
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
# Without the tests their tools need not be installed either.
if [[ " $DEB_BUILD_OPTIONS " == *" nocheck "* && " ${DEB_BUILD_PROFILES:-} " != *" nocheck "* ]]; then
  export DEB_BUILD_PROFILES="${DEB_BUILD_PROFILES:+$DEB_BUILD_PROFILES }nocheck"
fi
if ! (cd "$src" && HALVORIN_CMAKE_ARGS="$*" dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
fi
rm -rf "$src"

deb=$out/halvorin_${package_version}_$arch.deb
dsc=$out/halvorin_$package_version.dsc
changes=$out/halvorin_${package_version}_$arch.changes
for f in "$deb" "$dsc" "$changes"; do
  [[ -f $f ]] || { echo "dpkg-buildpackage wrote no $f" >&2; exit 1; }
done
echo "Wrote $dsc and $deb"
grep -E '^[0-9]+% tests passed|^The following tests FAILED' "$out/build.log" || true

status=0
# The .changes names both packages, so lintian checks the source and the binary.
report=$(lintian --info --pedantic "$changes" 2> >(grep -v "running with root privileges" >&2)) || true
echo "lintian --info --pedantic $(basename "$changes"): ${report:-no tags}"
if grep -q '^[EW]: ' <<<"$report"; then
  echo "lintian reports errors or warnings" >&2
  status=1
fi

# The AppStream data as installed; a homepage is asked for only by AppStream 1.0 and
# later, and is named only when the build was given one.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for metainfo in "$unpacked"/usr/share/metainfo/*.xml; do
  found=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) || true
  echo "appstreamcli validate --pedantic $(basename "$metainfo"):"
  sed 's/^/  /' <<<"$found"
  if grep -E '^[EW]: ' <<<"$found" | grep -qvE '^W: [^ ]+: url-homepage-missing$' ||
    { [[ " $* " == *-DHALVORIN_HOMEPAGE_URL=?* ]] && grep -q 'url-homepage-missing' <<<"$found"; }; then
    echo "appstreamcli reports errors or warnings" >&2
    status=1
  fi
done
exit $status
