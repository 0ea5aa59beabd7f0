#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# install_check.sh BUILD_DIR VERSION: installs the build into a scratch DESTDIR with
# prefix /usr, the way the Debian package is made, and checks what a desktop reads from
# there: the menu entries and AppStream data pass their validators and point at each
# other, at an installed program and at icons of the right pixel sizes.
set -u
build=$1 version=$2
id_prefix=io.github.halvorin
declare -A program=([Merovan]=pmrv [Halvorin]=phlvr)
sizes=(16 32 48 64 128 256)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for t in desktop-file-validate appstreamcli file convert; do
  command -v $t >/dev/null || { echo "FAIL: $t is missing" >&2; exit 1; }
done

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
export XDG_CACHE_HOME=$dest/cache
DESTDIR=$dest/root cmake --install "$build" --prefix /usr >"$dest/install.log" 2>&1 ||
  { cat "$dest/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }
usr=$dest/root/usr

# Only the programs and their desktop data; a library, a tool or a test program here
# would end up in the package.
unexpected=$(cd "$dest/root" && find . -type f ! -path './usr/share/*' \
  ! -path ./usr/bin/pmrv ! -path ./usr/bin/phlvr)
[[ -z $unexpected ]] || fail "installed outside the programs and usr/share: $unexpected"

key() { sed -n "s/^$2=//p" "$1" | head -n 1; }

for game in Merovan Halvorin; do
  id=$id_prefix.$game
  prog=${program[$game]}
  [[ -x $usr/bin/$prog ]] || fail "$prog is not installed as a program in usr/bin"

  desktop=$usr/share/applications/$id.desktop
  if [[ -f $desktop ]]; then
    # It prints nothing for a clean file; warnings count as failures too.
    out=$(desktop-file-validate "$desktop" 2>&1)
    [[ $? -eq 0 && -z $out ]] || fail "desktop-file-validate $id.desktop: $out"
    [[ $(key "$desktop" Name) == "$game" ]] || fail "$id.desktop: Name is not $game"
    [[ $(key "$desktop" Exec) == "$prog" ]] || fail "$id.desktop: Exec is not $prog"
    [[ $(key "$desktop" Icon) == "$id" ]] || fail "$id.desktop: Icon is not $id"
    [[ -n $(key "$desktop" 'Comment\[de\]') ]] || fail "$id.desktop: no German comment"
    [[ $(key "$desktop" Categories) == "Game;CardGame;" ]] || fail "$id.desktop: Categories"
  else
    fail "$id.desktop is not installed"
  fi

  metainfo=$usr/share/metainfo/$id.metainfo.xml
  if [[ -f $metainfo ]]; then
    out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) ||
      fail "appstreamcli validate $id.metainfo.xml: $out"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
      fail "$id.metainfo.xml does not launch $id.desktop"
    grep -q "<binary>$prog</binary>" "$metainfo" || fail "$id.metainfo.xml does not provide $prog"
    # The newest release comes first; it has to be the version being built.
    newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
    [[ $newest == "$version" ]] ||
      fail "$id.metainfo.xml: newest release is '$newest', the project is $version"
  else
    fail "$id.metainfo.xml is not installed"
  fi

  for n in "${sizes[@]}"; do
    icon=$usr/share/icons/hicolor/${n}x$n/apps/$id.png
    [[ -f $icon ]] || { fail "no ${n}x$n icon for $game"; continue; }
    kind=$(file -b "$icon")
    [[ $kind == "PNG image data, $n x $n, 8-bit/color RGBA"* ]] ||
      fail "$game ${n}x$n icon is: $kind"
    # Cards on a transparent ground: neither empty nor a filled square.
    cover=$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)
    awk -v c="$cover" 'BEGIN { exit !(c > 0.2 && c < 0.95) }' ||
      fail "$game ${n}x$n icon covers $cover of its square"
  done
done

[[ $failures -eq 0 ]] || exit 1
echo "PASS: both games install with valid menu entries, AppStream data and ${#sizes[@]} icon sizes"
