// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>

#include "Card.h"
#include "PeaksGeometry.h"
#include "Random.h"
#include "RoundFlow.h"

// In this game state 2 means a card lies face down.
inline constexpr SlotState SlotFaceDown = SlotCovered;

// Ranks one apart, king and ace adjacent, suits ignored. The 130 keeps the dividend
// positive for every pair of values 1..52.
constexpr bool IsNeighbour(CardValue v, CardValue w) {
  const int d = (v - w + 130) % 13;
  return d == 1 || d == 12;
}

// Where a press landed, as the view's hit test finds it.
struct PeaksHit {
  enum class Target {
    Nothing,    // no open table card and not the stock's top back
    TableCard,  // the open table card in `Slot`
    Stock,      // the top back of the stock picture
  };
  Target On = Target::Nothing;
  std::int32_t Slot = 0;
};

// What a press did.
enum class PeaksOutcome {
  NoFit,          // an open card that is no neighbour of the waste card: nothing, free
  Missed,         // no open card hit: it costs
  Played,         // the card went onto the waste
  MissedAndDrew,  // the stock: a miss, and its next card turned onto the waste
};

struct PeaksAction {
  PeaksOutcome What = PeaksOutcome::NoFit;
  std::int32_t Points = 0;
};

constexpr ActionResult ResultOf(PeaksAction action) {
  switch (action.What) {
    case PeaksOutcome::NoFit:
    case PeaksOutcome::Missed:
      return {action.Points, false};
    case PeaksOutcome::Played:
    case PeaksOutcome::MissedAndDrew:
      return {action.Points, true};
  }
  return {action.Points, true};
}

// Everything the rules hold between two actions, as plain values.
struct PeaksTableState {
  std::array<CardSlot, PeaksGeometry::LastCardSlot + 1> Slots{};  // index 0 unused
  std::int32_t StockCount = 0;
};

// Three points a second on the clock; a cleared table ends the round without a bonus.
inline constexpr RoundPoints PeaksPoints{.PerSecond = 3, .ClearedRoundBonus = 0};

// The second game's table and rules: three peaks in slots 1..18 on the base row 19..28,
// the face-down stock in 29..51 (used from 29 upwards) and the waste card in 52. The
// rules decide every press, misses included, with its points; the round flow adds them up.
class PeaksRules final : public GameRules {
 public:
  explicit PeaksRules(RandomGenerator& random) : random_(random) {}

  // The card in slot `number` 1..52.
  const CardSlot& slot(std::int32_t number) const { return table_.Slots[number]; }
  // The cards left face down in the stock, 23 after a deal.
  std::int32_t stockCount() const { return table_.StockCount; }

  // A position set up from outside: tests, benchmarks. Play never goes through these.
  const PeaksTableState& state() const { return table_; }
  void setState(const PeaksTableState& state) { table_ = state; }

  // GameRules
  void dealRound(DealKind) override { deal(); }
  RoundStanding standing() const override;
  void layCards(const DealSlots& dealt) override;

  void deal();
  PeaksAction press(PeaksHit hit);

  // True when the open card in `slot` may go on the waste.
  bool fitsWaste(std::int32_t slot) const;
  // Plays an open table card that fits the waste; returns its points.
  std::int32_t playToWaste(std::int32_t slot);
  // Only while stockCount() >= 1; returns its cost.
  std::int32_t drawFromStock();
  // Points for the uncover checks after a play: every card of rows 1..3 still on the
  // table with both its coverers gone turns up and earns 10, open already or not.
  std::int32_t uncoverFreedCards();

 private:
  RandomGenerator& random_;
  PeaksTableState table_;
};
