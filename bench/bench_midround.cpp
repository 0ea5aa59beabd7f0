// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// bench_midround [COUNT [SEED]]: the help window's question, timed. For each of COUNT
// deals (1500) of each game made by the game's own deal from SEED (20260517), plays the
// round through the rules at random, as a player might, and at every move solves the
// position then on, one search at a time; prints median, mean and max per game. Each
// search is timed in the CPU time of its thread, which on an idle machine is its wall
// time and which other work on a shared machine does not inflate.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "OrderedSolve.h"
#include "PeaksPosition.h"
#include "PeaksRules.h"
#include "PeaksSetUp.h"
#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "RandomDeals.h"
#include "RandomRounds.h"
#include "TrianglePosition.h"
#include "TriangleRules.h"
#include "TriangleSetUp.h"
#include "TriangleSolver.h"
#include "TriangleSolving.h"

namespace {

template <class Solve>
double TimedMs(Solve solve) {
  const double start = ThreadCpuMs();
  solve();
  return ThreadCpuMs() - start;
}

void Report(const char* game, std::vector<double> ms, int won) {
  std::sort(ms.begin(), ms.end());
  double total = 0;
  for (const double m : ms)
    total += m;
  const std::size_t half = ms.size() / 2;
  std::printf(
      "%s: %zu positions, %d winnable; median %.3f ms, mean %.3f ms, max %.1f ms, "
      "over 5 ms: %zu, over 1 s: %zu\n",
      game, ms.size(), won, ms.empty() ? 0.0 : ms[half],
      ms.empty() ? 0.0 : total / double(ms.size()), ms.empty() ? 0.0 : ms.back(),
      std::size_t(ms.end() - std::upper_bound(ms.begin(), ms.end(), 5.0)),
      std::size_t(ms.end() - std::upper_bound(ms.begin(), ms.end(), 1000.0)));
}

void TimeTrianglePositions(std::int64_t count, std::uint64_t seed) {
  TriangleSolver solver;
  std::vector<double> ms;
  int won = 0;
  PlayRandomRounds<TriangleRules>(
      TriangleSolving(), seed, 7, int(count), 80, RandomTriangleMove,
      [](const TriangleRules&, const DealSlots&, int) { return true; },
      [&](const TriangleRules& rules, TriangleAction, int, const DealSlots&, int) {
        const TrianglePosition position = TrianglePositionOf(rules);
        bool winnable = false;
        ms.push_back(TimedMs([&] { winnable = solver.solve(position).winnable; }));
        won += winnable ? 1 : 0;
        return true;
      });
  Report("Merovan", ms, won);
}

void TimePeaksPositions(std::int64_t count, std::uint64_t seed) {
  PeaksSolver solver;
  std::vector<double> ms;
  int won = 0;
  PlayRandomRounds<PeaksRules>(
      PeaksSolving(), seed, 11, int(count), std::numeric_limits<int>::max(), RandomPeaksMove,
      [](const PeaksRules&, const DealSlots&, int) { return true; },
      [&](const PeaksRules& rules, std::int32_t, int, const DealSlots&, int) {
        const PeaksPosition position = PeaksPositionOf(rules);
        bool winnable = false;
        ms.push_back(TimedMs([&] { winnable = solver.solve(position).winnable; }));
        won += winnable ? 1 : 0;
        return true;
      });
  Report("Halvorin", ms, won);
}

bool ParseNumber(std::string_view text, auto& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::int64_t count = 1500;
  std::uint64_t seed = 20260517;
  if (argc > 3 || (argc > 1 && !ParseNumber(argv[1], count)) ||
      (argc > 2 && !ParseNumber(argv[2], seed))) {
    std::fprintf(stderr, "usage: bench_midround [COUNT [SEED]]\n");
    return 1;
  }
  TimeTrianglePositions(count, seed);
  TimePeaksPositions(count, seed);
  return 0;
}
