#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# install_check.sh BUILD_DIR VERSION: installs the build into a scratch DESTDIR with
# prefix /usr, the way the Debian package is made, and checks what a desktop and a
# reader find there: the programs in usr/games, menu entries and AppStream data that pass
# their validators and point at each other, at an installed program and at icons of the
# right pixel sizes, and manual pages that man renders without a warning.
set -u
build=$1 version=$2
id_prefix=io.github.halvorin
declare -A program=() score_file=()
titles=() unexpected_paths=()
while read -r prog _ title file; do
  program[$title]=$prog score_file[$prog]=$file titles+=("$title")
  unexpected_paths+=(! -path "./usr/games/$prog")
done < <(grep -v '^#' "$(dirname "$0")/../games.txt")
sizes=(16 32 48 64 128 256)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for t in desktop-file-validate appstreamcli file convert man; do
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
  "${unexpected_paths[@]}")
[[ -z $unexpected ]] || fail "installed outside the programs and usr/share: $unexpected"

# The AppStream data may name only the addresses the build was given.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
given=()
for option in HALVORIN_HOMEPAGE_URL HALVORIN_BUGTRACKER_URL HALVORIN_SCREENSHOTS_URL; do
  value=$(cached $option)
  [[ -n $value ]] && given+=("$value")
done

key() { sed -n "s/^$2=//p" "$1" | head -n 1; }

# The one validator finding that is no fault of the data: a homepage is asked for (a
# warning since AppStream 1.0) while the build was given none, since we name no address
# we do not have. The developer's element follows the validator's version, so it is not
# reported either way.
tolerated=()
[[ -z $(cached HALVORIN_HOMEPAGE_URL) ]] && tolerated+=('^W: [^ ]+: url-homepage-missing$')
tolerated_pattern=$(IFS="|"; echo "${tolerated[*]:-^$}")

for game in "${titles[@]}"; do
  id=$id_prefix.$game
  prog=${program[$game]}
  [[ -x $usr/games/$prog ]] || fail "$prog is not installed as a program in usr/games"

  desktop=$usr/share/applications/$id.desktop
  if [[ -f $desktop ]]; then
    # It prints nothing for a clean file; warnings count as failures too.
    out=$(desktop-file-validate "$desktop" 2>&1)
    [[ $? -eq 0 && -z $out ]] || fail "desktop-file-validate $id.desktop: $out"
    [[ $(key "$desktop" Name) == "$game" ]] || fail "$id.desktop: Name is not $game"
    [[ $(key "$desktop" Exec) == "$prog" ]] || fail "$id.desktop: Exec is not $prog"
    [[ $(key "$desktop" Icon) == "$id" ]] || fail "$id.desktop: Icon is not $id"
    [[ $(key "$desktop" 'Name\[de\]') == "$game" ]] || fail "$id.desktop: Name[de] is not $game"
    [[ $(key "$desktop" GenericName) == "Patience card game" ]] ||
      fail "$id.desktop: GenericName is not 'Patience card game'"
    # The untranslated texts are the English ones, so each needs a German one that differs.
    for k in GenericName Comment Keywords; do
      en=$(key "$desktop" $k) de=$(key "$desktop" "$k\\[de\\]")
      [[ -n $en && -n $de && $en != "$de" ]] || fail "$id.desktop: $k '$en' and $k[de] '$de'"
    done
    [[ $(key "$desktop" Categories) == "Game;CardGame;" ]] || fail "$id.desktop: Categories"
  else
    fail "$id.desktop is not installed"
  fi

  metainfo=$usr/share/metainfo/$id.metainfo.xml
  if [[ -f $metainfo ]]; then
    # Pedantic hints may stay (the reverse-DNS id has capitals); above them only what
    # `tolerated` names.
    out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1)
    status=$?
    findings=$(grep -E '^[EWI]:' <<<"$out")
    [[ -z $(grep -vE "$tolerated_pattern" <<<"$findings") ]] &&
      { [[ $status -eq 0 ]] || grep -qE "$tolerated_pattern" <<<"$findings"; } ||
      fail "appstreamcli validate --pedantic $id.metainfo.xml: $out"
    for tag in '<project_license>GPL-3.0-or-later</project_license>' \
      '<metadata_license>CC0-1.0</metadata_license>' '<content_rating type="oars-1.1"' \
      '<summary xml:lang="de">' '<p xml:lang="de">' '<keyword xml:lang="de">' \
      '<control>pointing</control>' '<control>keyboard</control>'; do
      grep -qF "$tag" "$metainfo" || fail "$id.metainfo.xml has no $tag"
    done
    for address in $(grep -oE 'https?://[^<"]*' "$metainfo"); do
      known=0
      for g in "${given[@]}"; do [[ $address == "$g"* ]] && known=1; done
      [[ $known -eq 1 ]] || fail "$id.metainfo.xml names $address, which the build was not given"
    done
    grep -q '@[A-Z_]*@' "$metainfo" && fail "$id.metainfo.xml has an unfilled @placeholder@"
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

  page=$usr/share/man/man6/$prog.6
  if [[ -f $page ]]; then
    # man prints groff's warnings (bad macros, lines it cannot fit) on stderr.
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$dest/man.err")
    status=$?
    [[ $status -eq 0 && ! -s $dest/man.err ]] ||
      fail "man --warnings -l $prog.6 (status $status): $(cat "$dest/man.err")"
    grep -qE "^ +$prog +- +$game, a patience game" <<<"$text" ||
      fail "the manual page $prog.6 does not start with its name line"
    for want in SYNOPSIS RULES SCORING "MOUSE AND KEYS" Esc GLOSSARY \
      "Halvorin/${score_file[$prog]}" "GNU General Public License" "Halvorin $version"; do
      # Words wrap and spread at any blank, so compare with the blanks run together.
      [[ $(tr -s ' \n' '  ' <<<"$text") == *"$want"* ]] ||
        fail "the manual page $prog.6 does not show '$want'"
    done
  else
    fail "no manual page $prog.6 in usr/share/man/man6"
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
echo "PASS: both games install into usr/games with valid menu entries, AppStream data," \
  "manual pages and ${#sizes[@]} icon sizes"
