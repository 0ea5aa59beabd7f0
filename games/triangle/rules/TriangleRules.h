// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>

#include "Card.h"
#include "Random.h"
#include "RoundFlow.h"
#include "TriangleGeometry.h"

struct TriangleSlot : CardSlot {
  std::uint8_t Selected = 0;
};

// What a press or "Ziehen" did.
enum class TriangleOutcome {
  Nothing,      // a press on no selectable card, or on a third one while two are selected
  Selected,     // a card was selected
  Unselected,   // a selected card was let go
  KingRemoved,  // a king went on its own
  PairRemoved,  // two cards adding up to 13 went
  Drawn,        // the stock's top card went onto the waste
  WasteTurned,  // the empty stock took the waste back
};

struct TriangleAction {
  TriangleOutcome What = TriangleOutcome::Nothing;
  std::int32_t Points = 0;
};

constexpr ActionResult ResultOf(TriangleAction action) {
  switch (action.What) {
    case TriangleOutcome::Nothing:
      return {action.Points, false};
    case TriangleOutcome::Selected:
    case TriangleOutcome::Unselected:
    case TriangleOutcome::KingRemoved:
    case TriangleOutcome::PairRemoved:
    case TriangleOutcome::Drawn:
    case TriangleOutcome::WasteTurned:
      return {action.Points, true};
  }
  return {action.Points, true};
}

// A point a second on the clock; 500 for a triangle cleared before the third round.
inline constexpr RoundPoints TrianglePoints{.PerSecond = 1, .ClearedRoundBonus = 500};

// The first game's table and rules: the triangle in slots 1..28, the stock from slot 29
// up to StockTop and the waste from StockTop+1 up to LastSlot (its top is StockTop+1).
// The rules decide every press and draw, with its points; the round flow adds them up.
class TriangleRules final : public GameRules {
 public:
  explicit TriangleRules(RandomGenerator& random) : random_(random) {}

  std::array<TriangleSlot, TriangleGeometry::LastCardSlot + 1> Slots{};  // index 0 unused
  std::int32_t StockTop = 0;
  std::int32_t LastSlot = 0;
  std::int32_t PassCount = 0;
  std::int32_t RemovalBonus = 0;
  std::int32_t FirstPick = 0;
  std::int32_t SecondPick = 0;
  std::int32_t PickCount = 0;

  // GameRules: every deal but the first of the run starts the passes again.
  void dealRound(DealKind kind) override;
  RoundStanding standing() const override;
  void layCards(const SlotCards& bySlot) override;

  // Lays out a round; the pass count stays.
  void deal();
  // A press on the open card in `slot` (0: on no selectable card).
  TriangleAction press(std::int32_t slot);
  // "Ziehen".
  TriangleAction drawFromStock();

  // Takes a stock or waste slot out of its pile; a triangle slot stays.
  void removeFromPile(std::int32_t slot);
  // Points for the uncover checks after a removal: every card of rows 1..6 still on the
  // table with both its coverers gone turns up and earns 10, open already or not.
  std::int32_t uncoverFreedCards();

 private:
  std::int32_t scoreRemoval();

  RandomGenerator& random_;
};
