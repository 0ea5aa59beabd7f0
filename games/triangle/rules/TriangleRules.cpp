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
constexpr std::int32_t LastPass = 2;  // PassCount of the third pass

}  // namespace

void TriangleRules::dealRound(DealKind kind) {
  deal();
  switch (kind) {
    case DealKind::FirstOfRun:
      break;
    case DealKind::NewGame:
    case DealKind::NextRound:
      PassCount = 0;
      break;
  }
}

void TriangleRules::deal() {
  for (int k = 1; k <= LastCardSlot; ++k) {
    Slots[k].Value = k;
    Slots[k].State = SlotCovered;
    Slots[k].Selected = 0;
  }
  FirstPick = 0;
  SecondPick = 0;
  PickCount = 0;
  StockTop = DealtStockTop;
  LastSlot = LastCardSlot;
  RemovalBonus = 2;
  ShuffleSlots(Slots, random_);
  for (int k = FirstBottomRowSlot; k <= LastCardSlot; ++k)
    Slots[k].State = SlotOpen;
}

void TriangleRules::layCards(const SlotCards& bySlot) {
  for (int k = 1; k <= LastCardSlot; ++k)
    Slots[k].Value = bySlot[k - 1];
}

TriangleAction TriangleRules::press(std::int32_t hit) {
  TriangleAction action;
  if (hit != 0) {
    if (PickCount < 2) {
      TriangleSlot& slot = Slots[hit];
      slot.Selected = slot.Selected ? 0 : 1;
      if (slot.Selected) {
        (FirstPick == 0 ? FirstPick : SecondPick) = hit;
        ++PickCount;
        action.What = TriangleOutcome::Selected;
      } else {
        (FirstPick == hit ? FirstPick : SecondPick) = 0;
        --PickCount;
        action.What = TriangleOutcome::Unselected;
      }
    } else if (hit == FirstPick || hit == SecondPick) {
      (hit == FirstPick ? FirstPick : SecondPick) = 0;
      Slots[hit].Selected = 0;
      PickCount = 1;
      action.What = TriangleOutcome::Unselected;
    }
  }

  // A king goes at the press that leaves it the only selected card.
  if (PickCount == 1) {
    const std::int32_t king = FirstPick != 0 ? FirstPick : SecondPick;
    if (IsKing(Slots[king].Value)) {
      Slots[king].State = SlotEmpty;
      removeFromPile(king);
      action = {TriangleOutcome::KingRemoved, scoreRemoval()};
    }
  }

  if (PickCount == 2 && (Slots[FirstPick].Value + Slots[SecondPick].Value) % 13 == 0) {
    Slots[FirstPick].State = SlotEmpty;
    Slots[SecondPick].State = SlotEmpty;
    // Taking a pile slot out moves the slots above it down, so the higher one goes first.
    if (FirstPick >= FirstPileSlot && SecondPick >= FirstPileSlot) {
      removeFromPile(std::max(FirstPick, SecondPick));
      removeFromPile(std::min(FirstPick, SecondPick));
    } else {
      removeFromPile(FirstPick);
      removeFromPile(SecondPick);
    }
    action = {TriangleOutcome::PairRemoved, scoreRemoval()};
  }
  return action;
}

std::int32_t TriangleRules::scoreRemoval() {
  FirstPick = 0;
  SecondPick = 0;
  PickCount = 0;
  const std::int32_t points = RemovalBonus;
  RemovalBonus += 2;
  return points + uncoverFreedCards();
}

void TriangleRules::removeFromPile(std::int32_t a) {
  if (IsTriangleSlot(a))
    return;
  Slots[a].State = SlotEmpty;
  for (std::int32_t k = a; k < LastSlot; ++k)
    Slots[k] = Slots[k + 1];
  // Any stock slot shrinks the stock, not only its top: a selected waste card can be
  // carried under the stock's top by turning the waste back and then be removed there.
  if (a <= StockTop)
    --StockTop;
  --LastSlot;
}

std::int32_t TriangleRules::uncoverFreedCards() {
  return TurnUpFreedCards(Slots, Covers, UncoverAward);
}

TriangleAction TriangleRules::drawFromStock() {
  if (StockTop > LastTriangleSlot) {
    --StockTop;
    return {TriangleOutcome::Drawn, -DrawCost};
  }
  // Also with the waste empty: the pass counts and costs all the same.
  StockTop = LastSlot;
  ++PassCount;
  return {TriangleOutcome::WasteTurned, -TurnCost};
}

RoundStanding TriangleRules::standing() const {
  // The apex can only go once every other triangle card has gone.
  if (Slots[FirstTriangleSlot].State == SlotEmpty)
    return RoundStanding::Cleared;
  if (StockTop == LastTriangleSlot && PassCount == LastPass)
    return RoundStanding::StockRunOut;
  return RoundStanding::Playing;
}
