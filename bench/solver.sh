#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# bench/solver.sh [COUNT]: builds in Release with the benchmarks and runs each solver, each
# run a process of its own for its peak memory, over the 1,500 deals of seed 20260517 and
# over COUNT (100,000) deals of seed 1, on one thread and on 2, 4, ... threads up to every
# core by turns, PAIRS (3) times each, and prints the time per search, the deals per second
# of each count, its speedup over one thread, and beside it what as many one-job processes
# run at once make together. Then each game's slow-deal
# fixture, on one thread, and the searches from positions in the middle of rounds
# (bench_midround), and the table's answer to a press during such a search (bench_press).
set -euo pipefail
cd "$(dirname "$0")/.."
large=${1:-100000}
scripts/setup.sh
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DHALVORIN_BENCHMARKS=ON -DHALVORIN_TESTS=OFF
bench=build-bench/bench/bench_solver
cores=$(nproc)

rate() { sed -n 's/.*throughput: \([0-9.]*\) deals.*/\1/p'; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# 1, 2, 4, ... jobs up to every core.
jobcounts=()
for ((n = 2; n < cores; n *= 2)); do jobcounts+=("$n"); done
jobcounts+=("$cores")

# One job and each larger count take turns, $pairs times, so that a change in the
# machine's speed during the run falls on both alike; the speedup is each pair's, and
# their median. Beside each count N, N processes of one job each run side by side: what
# the machine gives N searches at once without our threads (its cores need not be
# equally fast), and how much of that N jobs make.
pairs=${PAIRS:-3}
for game in triangle peaks; do
  for set in "1500 20260517" "$large 1"; do
    declare -A ratios=() shares=()
    for pair in $(seq "$pairs"); do
      # shellcheck disable=SC2086
      one=$("$bench" "$game" $set --jobs 1)
      [[ $pair == 1 ]] && echo "$one"
      a=$(rate <<<"$one")
      for jobs in "${jobcounts[@]}"; do
        # shellcheck disable=SC2086
        b=$(rate < <("$bench" "$game" $set --jobs "$jobs"))
        # shellcheck disable=SC2086
        apart=$(for _ in $(seq "$jobs"); do "$bench" "$game" $set --jobs 1 & done | rate |
          awk '{sum += $1} END {printf "%.1f", sum}')
        ratio=$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b/a}')
        share=$(awk -v a="$apart" -v b="$b" 'BEGIN {printf "%.0f", 100 * b / a}')
        echo "  pair $pair, $jobs jobs: $b deals/s against $a with 1 job, ${ratio}x;" \
          "$jobs processes of one job at once: $apart deals/s together, of which $jobs jobs make $share %"
        ratios[$jobs]+="$ratio "
        shares[$jobs]+="$share "
      done
    done
    for jobs in "${jobcounts[@]}"; do
      # shellcheck disable=SC2086
      echo "  $jobs jobs: $(printf '%s\n' ${ratios[$jobs]} | median)x one job's deals per second," \
        "$(printf '%s\n' ${shares[$jobs]} | median) % of $jobs one-job processes (medians of $pairs pairs)"
    done
    unset ratios shares
  done
done
"$bench" triangle --deals tests/merovan_slow_deals.txt --jobs 1
"$bench" peaks --deals tests/halvorin_slow_deals.txt --jobs 1
# The help window's question: positions in the middle of rounds of the 1,500 deals.
build-bench/bench/bench_midround 1500 20260517
# And the table's answer to a press while the slowest searches run.
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_press 40 2>/dev/null
