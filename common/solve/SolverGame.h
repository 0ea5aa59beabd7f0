// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <memory>
#include <span>

#include "Card.h"
#include "SolveResult.h"

class RandomGenerator;

// One game's exact search behind the plumbing's one call.
class DealSearch {
 public:
  DealSearch() = default;
  virtual ~DealSearch() = default;
  DealSearch(const DealSearch&) = delete;
  DealSearch& operator=(const DealSearch&) = delete;

  virtual SolveResult solve(const DealSlots& dealt) = 0;
};

// What the shared solver plumbing (deal lines, random deals, the command line) needs from
// a game. Each game's solver folder gives its own, so that this folder never includes a
// game's.
struct SolverGame {
  // The slot that each card of a deal line goes to, in the line's order.
  std::span<const int, DeckSize> DealLineSlots;
  // Deals the next round exactly as the game does, from `random` running on.
  DealSlots (*DealRound)(RandomGenerator& random);
  // A search of the game's own, one per thread.
  std::unique_ptr<DealSearch> (*MakeSearch)();
};

// The card in each slot of rules that show each `slot(n)`, as a deal line gives them.
template <class Rules>
DealSlots DealSlotsOf(const Rules& rules) {
  DealSlots dealt{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    dealt[slot] = rules.slot(slot).Value;
  return dealt;
}

// What a game's SolverGame is made of, for any game whose rules show each `slot(n)` and
// whose solver has `SolveResult solve(const DealSlots&)`.
template <class Rules>
DealSlots DealWithRules(RandomGenerator& random) {
  Rules rules{random};
  rules.deal();
  return DealSlotsOf(rules);
}

template <class Solver>
std::unique_ptr<DealSearch> MakeSearchWith() {
  class Search final : public DealSearch {
   public:
    SolveResult solve(const DealSlots& dealt) override { return solver_.solve(dealt); }

   private:
    Solver solver_;
  };
  return std::make_unique<Search>();
}
