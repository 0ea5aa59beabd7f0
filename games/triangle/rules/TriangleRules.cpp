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
constexpr std::int32_t LastPass = 2;  // passCount() in the third pass

}  // namespace

void TriangleRules::dealRound(DealKind kind) {
  deal();
  switch (kind) {
    case DealKind::FirstOfRun:
      break;
    case DealKind::NewGame:
    case DealKind::NextRound:
      passCount_ = 0;
      break;
  }
}

void TriangleRules::deal() {
  for (int k = 1; k <= LastCardSlot; ++k) {
    slots_[k].Value = k;
    slots_[k].State = SlotCovered;
    slots_[k].Selected = 0;
  }
  selection_ = {};
  stockTop_ = DealtStockTop;
  lastSlot_ = LastCardSlot;
  removalBonus_ = 2;
  ShuffleSlots(slots_, random_);
  for (int k = FirstBottomRowSlot; k <= LastCardSlot; ++k)
    slots_[k].State = SlotOpen;
}

void TriangleRules::layCards(const SlotCards& bySlot) {
  for (int k = 1; k <= LastCardSlot; ++k)
    slots_[k].Value = bySlot[k - 1];
}

TriangleAction TriangleRules::press(std::int32_t hit) {
  TriangleAction action;
  if (hit != 0) {
    if (selection_.Count < 2) {
      TriangleSlot& slot = slots_[hit];
      slot.Selected = slot.Selected ? 0 : 1;
      if (slot.Selected) {
        (selection_.First == 0 ? selection_.First : selection_.Second) = hit;
        ++selection_.Count;
        action.What = TriangleOutcome::Selected;
      } else {
        (selection_.First == hit ? selection_.First : selection_.Second) = 0;
        --selection_.Count;
        action.What = TriangleOutcome::Unselected;
      }
    } else if (hit == selection_.First || hit == selection_.Second) {
      (hit == selection_.First ? selection_.First : selection_.Second) = 0;
      slots_[hit].Selected = 0;
      selection_.Count = 1;
      action.What = TriangleOutcome::Unselected;
    }
  }

  // A king goes at the press that leaves it the only selected card.
  if (selection_.Count == 1) {
    const std::int32_t king = selection_.First != 0 ? selection_.First : selection_.Second;
    if (IsKing(slots_[king].Value)) {
      slots_[king].State = SlotEmpty;
      removeFromPile(king);
      action = {TriangleOutcome::KingRemoved, scoreRemoval()};
    }
  }

  const std::int32_t first = selection_.First;
  const std::int32_t second = selection_.Second;
  if (selection_.Count == 2 && (slots_[first].Value + slots_[second].Value) % 13 == 0) {
    slots_[first].State = SlotEmpty;
    slots_[second].State = SlotEmpty;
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
  selection_ = {};
  const std::int32_t points = removalBonus_;
  removalBonus_ += 2;
  return points + uncoverFreedCards();
}

void TriangleRules::removeFromPile(std::int32_t a) {
  if (IsTriangleSlot(a))
    return;
  slots_[a].State = SlotEmpty;
  for (std::int32_t k = a; k < lastSlot_; ++k)
    slots_[k] = slots_[k + 1];
  // Any stock slot shrinks the stock, not only its top: a selected waste card can be
  // carried under the stock's top by turning the waste back and then be removed there.
  if (a <= stockTop_)
    --stockTop_;
  --lastSlot_;
}

std::int32_t TriangleRules::uncoverFreedCards() {
  return TurnUpFreedCards(slots_, Covers, UncoverAward);
}

TriangleAction TriangleRules::drawFromStock() {
  if (stockTop_ > LastTriangleSlot) {
    --stockTop_;
    return {TriangleOutcome::Drawn, -DrawCost};
  }
  // Also with the waste empty: the pass counts and costs all the same.
  stockTop_ = lastSlot_;
  ++passCount_;
  return {TriangleOutcome::WasteTurned, -TurnCost};
}

RoundStanding TriangleRules::standing() const {
  // The apex can only go once every other triangle card has gone.
  if (slots_[FirstTriangleSlot].State == SlotEmpty)
    return RoundStanding::Cleared;
  if (stockTop_ == LastTriangleSlot && passCount_ == LastPass)
    return RoundStanding::StockRunOut;
  return RoundStanding::Playing;
}
