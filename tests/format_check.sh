#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# format_check.sh SOURCE_DIR: fails when a C or C++ file of ours differs from what
# clang-format makes of it with the repository's .clang-format.
set -u
cd "$1" || exit 2
command -v clang-format >/dev/null || { echo "FAIL: clang-format is missing" >&2; exit 1; }
# git's list in a checkout of its own; in an unpacked tarball or a package build, every
# such file outside the build folders (as spdx_check.sh takes them).
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.c' | sort)
else
  files=$(find . -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) ! -path './build*' \
    ! -path './_*' ! -path './debian/*' ! -path './obj-*' ! -path './.pc/*' | sed 's|^\./||' | sort)
fi
[[ -n $files ]] || { echo "FAIL: no C or C++ files found in $(pwd)" >&2; exit 1; }
bad=0
for f in $files; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || { echo "not formatted: $f"; bad=1; }
done
[[ $bad -eq 0 ]] && echo "PASS: $(echo "$files" | wc -l) files formatted"
exit $bad
