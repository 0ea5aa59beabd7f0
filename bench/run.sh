#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# bench/run.sh: installs what is missing, builds in Release with the benchmarks, and
# prints the repaint, press and deal figures and then the start-up figures.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DHALVORIN_BENCHMARKS=ON -DHALVORIN_TESTS=OFF
build-bench/bench/bench_table "$@"
echo
bench/startup.sh build-bench
