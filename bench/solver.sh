#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Halvorin developers
# bench/solver.sh [COUNT]: builds in Release with the benchmarks and runs each solver, each
# run a process of its own for its peak memory, over the 1,500 deals of seed 20260517 and
# over COUNT (100,000) deals of seed 1, on one thread and on every core by turns, PAIRS
# (3) times each, and prints the time per search, the deals per second of both and their
# ratio, and beside them N one-job processes run at once. Then each game's slow-deal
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

# One job and every core take turns, $pairs times, so that a change in the machine's speed
# during the run falls on both alike; the ratio is each pair's, and their median.
pairs=${PAIRS:-3}
for game in triangle peaks; do
  for set in "1500 20260517" "$large 1"; do
    ratios=()
    for pair in $(seq "$pairs"); do
      # shellcheck disable=SC2086
      one=$("$bench" "$game" $set --jobs 1)
      # shellcheck disable=SC2086
      all=$("$bench" "$game" $set --jobs "$cores")
      if [[ $pair == 1 ]]; then
        echo "$one"
        echo "$all" | sed -n '3,4p' | sed "s/^/  ($cores jobs)/"
      fi
      a=$(rate <<<"$one") b=$(rate <<<"$all")
      ratio=$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", b/a}')
      # What the machine gives N searches at once without our threads: N processes of
      # one job each, side by side. Its cores need not be equally fast.
      # shellcheck disable=SC2086
      apart=$(for _ in $(seq "$cores"); do "$bench" "$game" $set --jobs 1 & done | rate |
        awk '{sum += $1} END {printf "%.1f", sum}')
      echo "  pair $pair: $a and $b deals/s, ${ratio}x;" \
        "$cores processes of one job at once: $apart deals/s together, of which $cores jobs make" \
        "$(awk -v a="$apart" -v b="$b" 'BEGIN {printf "%.0f", 100 * b / a}') %"
      ratios+=("$ratio")
    done
    echo "  $cores jobs against 1: $(printf '%s\n' "${ratios[@]}" | median)x the deals per second (median of $pairs pairs)"
  done
done
"$bench" triangle --deals tests/merovan_slow_deals.txt --jobs 1
"$bench" peaks --deals tests/halvorin_slow_deals.txt --jobs 1
# The help window's question: positions in the middle of rounds of the 1,500 deals.
build-bench/bench/bench_midround 1500 20260517
# And the table's answer to a press while the slowest searches run.
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_press 40 2>/dev/null
