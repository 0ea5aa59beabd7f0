#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# bench/solver.sh [COUNT [SEED]]: builds in Release with the benchmarks and runs both
# solvers over the same random deals (1500 from seed 20260517 unless given), each game in
# a process of its own under /usr/bin/time -v for its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DHALVORIN_BENCHMARKS=ON -DHALVORIN_TESTS=OFF
for game in triangle peaks; do
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -v build-bench/bench/bench_solver "$game" "$@" 2>time.log
    grep -E 'Maximum resident set size|Elapsed \(wall clock\)' time.log | sed 's/^\t*/  time -v: /'
    rm -f time.log
  else
    build-bench/bench/bench_solver "$game" "$@"
  fi
done
