#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# Builds the score-file fuzzer with clang and runs it.
# Usage: tests/fuzz/run.sh [seconds]   (default 60; FUZZ_BUILD_DIR picks the build folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" -j2 fuzz_scorefile

corpus=$build/corpus
mkdir -p "$corpus"
cp -n "$here"/seeds/* "$corpus"/
exec "$build/fuzz_scorefile" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict="$here/ini.dict" -artifact_prefix="$build/" "$corpus"
