// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

// Rounds played at random through a game's own rules, as a player might: the walk that the
// solver tests and bench_midround take to meet positions from the middle of rounds. No Qt
// Test in here, so that the benchmark can take the same walk.

#include <cstdint>
#include <random>

#include "FakeRandom.h"
#include "RandomDeals.h"
#include "RoundFlow.h"
#include "SolverGame.h"

// Deals a round through the rules, as the game does, then lays `dealt` in place of the
// shuffled cards.
template <class Rules>
void DealAs(Rules& rules, const DealSlots& dealt) {
  rules.deal();
  rules.layCards(dealt);
}

// New rules for a round dealt as `dealt`.
template <class Rules>
Rules RulesDealtAs(RandomGenerator& random, const DealSlots& dealt) {
  Rules rules(random);
  DealAs(rules, dealt);
  return rules;
}

// Takes `count` deals made by the game's own deal from `dealSeed` and plays each from its
// first round through `Rules` until the round is over or `maxMoves` moves were made.
// `move(rules, choose)` makes one move picked with `choose` and returns what it did, or an
// empty value when it made none, which does not count. `atDeal(rules, dealt, deal)` sees
// each fresh deal, `afterMove(rules, what, deal, dealt, moveIndex)` the table after each
// move; either returns false to end the walk.
template <class Rules, class Move, class AtDeal, class AfterMove>
void PlayRandomRounds(const SolverGame& game, std::uint64_t dealSeed,
                      std::mt19937::result_type chooseSeed, int count, int maxMoves, Move move,
                      AtDeal atDeal, AfterMove afterMove) {
  RandomDeals deals(game, dealSeed);
  std::mt19937 choose(chooseSeed);
  // The rules' own shuffle is laid over by the deal, so its numbers do not matter.
  ScriptedRandom random;
  for (int deal = 0; deal < count; ++deal) {
    const DealSlots dealt = deals.next();
    Rules rules(random);
    DealAs(rules, dealt);
    if (!atDeal(rules, dealt, deal))
      return;
    for (int made = 0; made < maxMoves && !IsRoundOver(rules.standing());) {
      const auto what = move(rules, choose);
      if (!what)
        continue;
      if (!afterMove(rules, *what, deal, dealt, made))
        return;
      ++made;
    }
  }
}
