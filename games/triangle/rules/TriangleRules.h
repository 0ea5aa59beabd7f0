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

// The selected cards: at most two, by slot (0: none). A freed first place is filled
// before the second.
struct TriangleSelection {
  std::int32_t First = 0;
  std::int32_t Second = 0;
  std::int32_t Count = 0;
};

// Everything the rules hold between two actions, as plain values.
struct TriangleTableState {
  std::array<TriangleSlot, TriangleGeometry::LastCardSlot + 1> Slots{};  // index 0 unused
  std::int32_t StockTop = 0;
  std::int32_t LastSlot = 0;
  std::int32_t PassCount = 0;
  std::int32_t RemovalBonus = 0;
  TriangleSelection Picks;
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
// passCount() in the third and last pass through the stock.
inline constexpr std::int32_t TriangleLastPass = 2;

// The first game's table and rules: the triangle in slots 1..28, the stock from slot 29
// up to stockTop() and the waste from stockTop()+1 up to lastSlot() (its top is
// stockTop()+1). The rules decide every press and draw, with its points; the round flow
// adds them up.
class TriangleRules final : public GameRules {
 public:
  explicit TriangleRules(RandomGenerator& random) : random_(random) {}

  // The card in slot `number` 1..52.
  const TriangleSlot& slot(std::int32_t number) const { return table_.Slots[number]; }
  // The stock's top slot; LastTriangleSlot when the stock is empty.
  std::int32_t stockTop() const { return table_.StockTop; }
  // The waste's bottom slot; stockTop() when the waste is empty.
  std::int32_t lastSlot() const { return table_.LastSlot; }
  // 0 in the first pass through the stock, 2 in the third and last.
  std::int32_t passCount() const { return table_.PassCount; }
  // What the next removal earns before its uncover checks.
  std::int32_t removalBonus() const { return table_.RemovalBonus; }
  TriangleSelection selection() const { return table_.Picks; }

  // A position set up from outside: tests, benchmarks. Play never goes through these.
  const TriangleTableState& state() const { return table_; }
  void setState(const TriangleTableState& state) { table_ = state; }

  // GameRules: every deal but the first of the run starts the passes again.
  void dealRound(DealKind kind) override;
  RoundStanding standing() const override;
  void layCards(const DealSlots& dealt) override;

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
  TriangleTableState table_;
};
