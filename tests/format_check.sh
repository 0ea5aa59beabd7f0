#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# format_check.sh SOURCE_DIR: fails when a C or C++ file of ours differs from what
# clang-format makes of it with the repository's .clang-format.
set -u
cd "$1" || exit 2
command -v clang-format >/dev/null || { echo "FAIL: clang-format is missing" >&2; exit 1; }
files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.c' | sort)
bad=0
for f in $files; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || { echo "not formatted: $f"; bad=1; }
done
[[ $bad -eq 0 ]] && echo "PASS: $(echo "$files" | wc -l) files formatted"
exit $bad
