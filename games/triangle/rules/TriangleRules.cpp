// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleRules.h"

#include <algorithm>

#include "Shuffle.h"

using namespace TriangleGeometry;

namespace {

constexpr std::int32_t DrawCost = 2;
constexpr std::int32_t TurnCost = 50;
constexpr std::int32_t UncoverAward = 10;

}  // namespace

void TriangleRules::dealRound(DealKind kind) {
  deal();
  switch (kind) {
    case DealKind::FirstOfRun:
      break;
    case DealKind::NewGame:
    case DealKind::NextRound:
      table_.PassCount = 0;
      break;
  }
}

void TriangleRules::deal() {
  for (int k = 1; k <= LastCardSlot; ++k) {
    table_.Slots[k].Value = k;
    table_.Slots[k].State = SlotCovered;
    table_.Slots[k].Selected = 0;
  }
  table_.Picks = {};
  table_.StockTop = DealtStockTop;
  table_.LastSlot = LastCardSlot;
  table_.RemovalBonus = 2;
  ShuffleSlots(table_.Slots, random_);
  for (int k = FirstBottomRowSlot; k <= LastCardSlot; ++k)
    table_.Slots[k].State = SlotOpen;
}

void TriangleRules::layCards(const DealSlots& dealt) {
  for (int k = 1; k <= LastCardSlot; ++k)
    table_.Slots[k].Value = dealt[k];
}

TriangleAction TriangleRules::press(std::int32_t hit) {
  TriangleAction action;
  if (hit != 0) {
    if (table_.Picks.Count < 2) {
      TriangleSlot& slot = table_.Slots[hit];
      slot.Selected = slot.Selected ? 0 : 1;
      if (slot.Selected) {
        (table_.Picks.First == 0 ? table_.Picks.First : table_.Picks.Second) = hit;
        ++table_.Picks.Count;
        action.What = TriangleOutcome::Selected;
      } else {
        (table_.Picks.First == hit ? table_.Picks.First : table_.Picks.Second) = 0;
        --table_.Picks.Count;
        action.What = TriangleOutcome::Unselected;
      }
    } else if (hit == table_.Picks.First || hit == table_.Picks.Second) {
      (hit == table_.Picks.First ? table_.Picks.First : table_.Picks.Second) = 0;
      table_.Slots[hit].Selected = 0;
      table_.Picks.Count = 1;
      action.What = TriangleOutcome::Unselected;
    }
  }

  // A king goes at the press that leaves it the only selected card.
  if (table_.Picks.Count == 1) {
    const std::int32_t king = table_.Picks.First != 0 ? table_.Picks.First : table_.Picks.Second;
    if (IsKing(table_.Slots[king].Value)) {
      table_.Slots[king].State = SlotEmpty;
      removeFromPile(king);
      action = {TriangleOutcome::KingRemoved, scoreRemoval()};
    }
  }

  const std::int32_t first = table_.Picks.First;
  const std::int32_t second = table_.Picks.Second;
  if (table_.Picks.Count == 2 &&
      (table_.Slots[first].Value + table_.Slots[second].Value) % 13 == 0) {
    table_.Slots[first].State = SlotEmpty;
    table_.Slots[second].State = SlotEmpty;
    // Taking a pile slot out moves the slots above it down, so the higher one goes first.
    if (first >= FirstPileSlot && second >= FirstPileSlot) {
      removeFromPile(std::max(first, second));
      removeFromPile(std::min(first, second));
    } else {
      removeFromPile(first);
      removeFromPile(second);
    }
    action = {TriangleOutcome::PairRemoved, scoreRemoval()};
  }
  return action;
}

std::int32_t TriangleRules::scoreRemoval() {
  table_.Picks = {};
  const std::int32_t points = table_.RemovalBonus;
  table_.RemovalBonus += 2;
  return points + uncoverFreedCards();
}

void TriangleRules::removeFromPile(std::int32_t a) {
  if (IsTriangleSlot(a))
    return;
  table_.Slots[a].State = SlotEmpty;
  for (std::int32_t k = a; k < table_.LastSlot; ++k)
    table_.Slots[k] = table_.Slots[k + 1];
  // Any stock slot shrinks the stock, not only its top: a selected waste card can be
  // carried under the stock's top by turning the waste back and then be removed there.
  if (a <= table_.StockTop)
    --table_.StockTop;
  --table_.LastSlot;
}

std::int32_t TriangleRules::uncoverFreedCards() {
  return TurnUpFreedCards(table_.Slots, Covers, UncoverAward);
}

TriangleAction TriangleRules::drawFromStock() {
  if (table_.StockTop > LastTriangleSlot) {
    --table_.StockTop;
    return {TriangleOutcome::Drawn, -DrawCost};
  }
  // Also with the waste empty: the pass counts and costs all the same.
  table_.StockTop = table_.LastSlot;
  ++table_.PassCount;
  return {TriangleOutcome::WasteTurned, -TurnCost};
}

RoundStanding TriangleRules::standing() const {
  // The apex can only go once every other triangle card has gone.
  if (table_.Slots[FirstTriangleSlot].State == SlotEmpty)
    return RoundStanding::Cleared;
  if (table_.StockTop == LastTriangleSlot && table_.PassCount == TriangleLastPass)
    return RoundStanding::StockRunOut;
  return RoundStanding::Playing;
}
