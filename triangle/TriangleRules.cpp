// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleRules.h"

#include <algorithm>

#include "Shuffle.h"

void TriangleRules::deal() {
  for (int k = 1; k <= 52; ++k) {
    Slots[k].Value = k;
    Slots[k].State = SlotCovered;
    Slots[k].Selected = 0;
  }
  FirstPick = 0;
  SecondPick = 0;
  PickCount = 0;
  StockTop = 51;
  LastSlot = 52;
  RemovalBonus = 2;
  ShuffleSlots(Slots, random_);
  for (int k = 22; k <= 52; ++k)
    Slots[k].State = SlotOpen;
}

void TriangleRules::pressSlot(std::int32_t hit) {
  if (hit != 0) {
    if (PickCount < 2) {
      TriangleSlot& slot = Slots[hit];
      slot.Selected = slot.Selected ? 0 : 1;
      if (slot.Selected) {
        (FirstPick == 0 ? FirstPick : SecondPick) = hit;
        ++PickCount;
      } else {
        (FirstPick == hit ? FirstPick : SecondPick) = 0;
        --PickCount;
      }
      host_.refresh();
    } else if (hit == FirstPick || hit == SecondPick) {
      (hit == FirstPick ? FirstPick : SecondPick) = 0;
      Slots[hit].Selected = 0;
      PickCount = 1;
      host_.refresh();
    }
  }

  if (PickCount == 1) {
    const std::int32_t king = FirstPick != 0 ? FirstPick : SecondPick;
    if (IsKing(Slots[king].Value)) {
      Slots[king].State = SlotEmpty;
      removeFromPile(king);
      scoreRemoval();
      host_.refresh();
    }
  }

  if (PickCount == 2 && (Slots[FirstPick].Value + Slots[SecondPick].Value) % 13 == 0) {
    Slots[FirstPick].State = SlotEmpty;
    Slots[SecondPick].State = SlotEmpty;
    // Taking a pile slot out moves the slots above it down, so the higher one goes first.
    if (FirstPick > 28 && SecondPick > 28) {
      removeFromPile(std::max(FirstPick, SecondPick));
      removeFromPile(std::min(FirstPick, SecondPick));
    } else {
      removeFromPile(FirstPick);
      removeFromPile(SecondPick);
    }
    scoreRemoval();
    host_.refresh();
  }
}

void TriangleRules::scoreRemoval() {
  FirstPick = 0;
  SecondPick = 0;
  PickCount = 0;
  counters_.Score += RemovalBonus;
  RemovalBonus += 2;
  uncoverFreedCards();
}

void TriangleRules::removeFromPile(std::int32_t a) {
  if (a <= 28)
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

void TriangleRules::uncoverIfFree(std::int32_t covered, std::int32_t coverA, std::int32_t coverB) {
  if (Slots[coverA].State == SlotEmpty && Slots[coverB].State == SlotEmpty &&
      Slots[covered].State != SlotEmpty) {
    Slots[covered].State = SlotOpen;
    counters_.Score += 10;
  }
}

void TriangleRules::uncoverFreedCards() {
  // Row 6 first, up to row 1; within a row in ascending slot order.
  for (int r = 6; r >= 1; --r) {
    for (int s = r * (r - 1) / 2 + 1; s <= r * (r + 1) / 2; ++s)
      uncoverIfFree(s, s + r, s + r + 1);
  }
}

void TriangleRules::drawFromStock() {
  if (StockTop > 28) {
    --StockTop;
    counters_.Score -= 2;
  } else {
    StockTop = LastSlot;
    ++PassCount;
    counters_.Score -= 50;
  }
  host_.refresh();
}

void TriangleRules::checkRoundEnd() {
  const bool cleared = Slots[1].State == SlotEmpty;
  if (!cleared && !(StockTop == 28 && PassCount == 2))
    return;
  host_.stopClock();
  if (counters_.Round < 3)
    host_.startNextRound(cleared ? 500 : 0);
  else
    host_.finishGame();
}
