#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# spdx_check.sh SOURCE_DIR: fails when a file of the source tree does not start with its
# licence lines (after a #! or <?xml line where there is one):
#   SPDX-License-Identifier: GPL-3.0-or-later (CC0-1.0 for the AppStream data)
#   SPDX-FileCopyrightText: <year> The Halvorin developers
# The files are git's list when the tree is a checkout of its own, else every file
# outside the build folders: in a package build also outside its debian/ (a copy of
# packaging/debian with debhelper's files), obj-*/ (debhelper's build folder) and .pc/
# (dpkg-source's patch state).
set -u
cd "$1" || exit 2

# Files that cannot carry a comment, or are themselves the licence text.
exempt() {
  case $1 in
    LICENSE | *.md | *.png | tests/fuzz/seeds/* | tests/fuzz/ini.dict) return 0 ;;
    packaging/debian/changelog | packaging/debian/copyright | packaging/debian/source/format) return 0 ;;
  esac
  return 1
}
licence_of() {
  case $1 in
    *.metainfo.xml.in) echo CC0-1.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}

# A tree copied into an ignored folder of a checkout (scripts/package.sh's build-pkg/) is
# inside that checkout, which knows none of its files.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
  mapfile -t files < <(find . -type f ! -path './build*' ! -path './.git/*' ! -path './_*' \
    ! -path './debian/*' ! -path './obj-*' ! -path './.pc/*' | sed 's|^\./||')
fi
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no files found in $(pwd)"; exit 1; }

bad=0 checked=0
for f in "${files[@]}"; do
  [[ -f $f ]] || continue # deleted in the work tree, not yet in git
  exempt "$f" && continue
  checked=$((checked + 1))
  mapfile -t -n 3 head <"$f"
  [[ ${head[0]:-} == '#!'* || ${head[0]:-} == '<?xml'* ]] && head=("${head[@]:1}")
  licence=$(licence_of "$f")
  if [[ ${head[0]:-} != *"SPDX-License-Identifier: $licence"* ]] ||
    [[ ! ${head[1]:-} =~ SPDX-FileCopyrightText:\ [0-9]{4}(-[0-9]{4})?\ The\ Halvorin\ developers ]]; then
    echo "no SPDX lines ($licence) at the top of $f"
    bad=1
  fi
done
[[ $bad -eq 0 ]] && echo "PASS: $checked files start with their SPDX lines"
exit $bad
