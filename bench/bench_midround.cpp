// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// bench_midround [COUNT [SEED]]: the help window's question, timed. For each of COUNT
// deals (1500) of each game made by the game's own deal from SEED (20260517), plays the
// round through the rules at random, as a player might, and at every move solves the
// position then on, one search at a time; prints median, mean and max per game.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "PeaksPosition.h"
#include "PeaksRules.h"
#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "RandomDeals.h"
#include "TrianglePosition.h"
#include "TriangleRules.h"
#include "TriangleSolver.h"
#include "TriangleSolving.h"

namespace {

// Every deal draws what its round needs from this, not from the game's generator.
class NoShuffle final : public RandomGenerator {
 public:
  std::int32_t below(std::int32_t) override { return 0; }
};

// Deals a round through the rules, as the game does, then lays `dealt` in place of the
// shuffled cards.
template <class Rules>
void DealAs(Rules& rules, const DealSlots& dealt) {
  SlotCards bySlot{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    bySlot[slot - 1] = dealt[slot];
  rules.deal();
  rules.layCards(bySlot);
}

template <class Solve>
double TimedMs(Solve solve) {
  const auto start = std::chrono::steady_clock::now();
  solve();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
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
  RandomDeals deals(TriangleSolving(), seed);
  std::mt19937 choose(7);
  NoShuffle random;
  TriangleSolver solver;
  std::vector<double> ms;
  int won = 0;
  for (std::int64_t n = 0; n < count; ++n) {
    const DealSlots dealt = deals.next();
    TriangleRules rules(random);
    DealAs(rules, dealt);
    for (int move = 0; move < 80 && !IsRoundOver(rules.standing()); ++move) {
      std::vector<int> pressable;
      for (int slot = 1; slot <= 28; ++slot) {
        if (rules.slot(slot).State == SlotOpen)
          pressable.push_back(slot);
      }
      if (rules.stockTop() > 28)
        pressable.push_back(rules.stockTop());
      if (rules.stockTop() < rules.lastSlot())
        pressable.push_back(rules.stockTop() + 1);
      const std::size_t pick = choose() % (pressable.size() + 3);
      if (pick < pressable.size())
        rules.press(pressable[pick]);
      else
        rules.drawFromStock();
      const TrianglePosition position = TrianglePositionOf(rules);
      bool winnable = false;
      ms.push_back(TimedMs([&] { winnable = solver.solve(position).winnable; }));
      won += winnable ? 1 : 0;
    }
  }
  Report("Merovan", ms, won);
}

void TimePeaksPositions(std::int64_t count, std::uint64_t seed) {
  RandomDeals deals(PeaksSolving(), seed);
  std::mt19937 choose(11);
  NoShuffle random;
  PeaksSolver solver;
  std::vector<double> ms;
  int won = 0;
  for (std::int64_t n = 0; n < count; ++n) {
    const DealSlots dealt = deals.next();
    PeaksRules rules(random);
    DealAs(rules, dealt);
    while (!IsRoundOver(rules.standing())) {
      std::vector<int> fitting;
      for (int slot = 1; slot <= 28; ++slot) {
        if (rules.slot(slot).State == SlotOpen && rules.fitsWaste(slot))
          fitting.push_back(slot);
      }
      const std::size_t pick = choose() % (fitting.size() + 1);
      if (pick < fitting.size())
        rules.playToWaste(fitting[pick]);
      else if (rules.stockCount() > 0)
        rules.drawFromStock();
      else
        continue;
      const PeaksPosition position = PeaksPositionOf(rules);
      bool winnable = false;
      ms.push_back(TimedMs([&] { winnable = solver.solve(position).winnable; }));
      won += winnable ? 1 : 0;
    }
  }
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
