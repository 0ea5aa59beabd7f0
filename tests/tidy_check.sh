#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# tidy_check.sh SOURCE BUILD: clang-tidy with the repository's .clang-tidy over every C++
# file of the games, their libraries, the solvers and the tools that the build compiles;
# any finding fails. The test programs and the benchmarks are left out to keep the suite
# short: parsing them costs as much as all the rest.
set -uo pipefail
src=$1 build=$2
command -v clang-tidy >/dev/null || { echo "FAIL: clang-tidy is missing" >&2; exit 1; }
[[ -f $build/compile_commands.json ]] || { echo "FAIL: no compile_commands.json in $build" >&2; exit 1; }
cd "$src" || exit 2
# The files the build compiles, as its compile database names them, so no version control
# is needed (a tree unpacked from a tarball has none); generated moc files in the build
# folder are not ours.
files=()
while IFS= read -r f; do
  [[ $f == "$build"/* || $f != "$src"/*.cpp ]] && continue
  f=${f#"$src"/}
  [[ $f == tests/* || $f == bench/* ]] || files+=("$f")
done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" | sort -u)
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no files to check" >&2; exit 1; }
log=$(mktemp)
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1
status=$?
grep -E 'warning:|error:' "$log" | sort -u
rm -f "$log"
[[ $status -eq 0 ]] && echo "PASS: ${#files[@]} files checked"
exit $status
