#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# Builds the fuzzers with clang and runs each in turn.
# Usage: tests/fuzz/run.sh [seconds] [target...]   (default 60 seconds for each of
# fuzz_scorefile and fuzz_bestlist; FUZZ_BUILD_DIR picks the build folder)
# seeds/bestlist holds hand-made inputs and a corpus cut down to one input per reached
# edge: fuzz_bestlist -merge=1 -use_counters=0 NEW_DIR seeds/bestlist CORPUS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_scorefile fuzz_bestlist)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 "${targets[@]}"

for target in "${targets[@]}"; do
  case $target in
    fuzz_scorefile) seeds=$here/seeds/scorefile ;;
    fuzz_bestlist) seeds=$here/seeds/bestlist ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
  esac
  corpus=$build/corpus-$target
  mkdir -p "$corpus"
  cp -n "$seeds"/* "$corpus"/
  # fuzz_bestlist saves a real file on every run: in memory where there is a place.
  tmp=${TMPDIR:-/tmp}
  [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
  TMPDIR=$tmp "$build/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -dict="$here/ini.dict" -artifact_prefix="$build/$target-" "$corpus"
done
