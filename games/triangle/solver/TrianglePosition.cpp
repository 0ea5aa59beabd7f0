// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TrianglePosition.h"

#include "TriangleRules.h"

using namespace TriangleGeometry;

// Turns a fresh deal or a round in play into the solver's position. Both ways shift triangle slots
// 1..28 to indices 0..27 and copy the pile in ascending slot order, so the stock comes first.
TrianglePosition TrianglePositionOfDeal(const DealSlots& dealt) {
  TrianglePosition position;
  for (int slot = FirstTriangleSlot; slot <= LastTriangleSlot; ++slot)
    position.triangle[slot - 1] = dealt[slot];
  for (int slot = FirstPileSlot; slot <= LastCardSlot; ++slot)
    position.pile.push_back(dealt[slot]);
  // 51 - 28 = 23 stock cards; slot 52 is the waste.
  position.stockCount = DealtStockTop - LastTriangleSlot;
  return position;
}

TrianglePosition TrianglePositionOf(const TriangleRules& rules) {
  TrianglePosition position;
  for (int slot = FirstTriangleSlot; slot <= LastTriangleSlot; ++slot) {
    position.triangle[slot - 1] = rules.slot(slot).Value;
    if (rules.slot(slot).State == SlotEmpty)
      position.triangleGone |= 1u << (slot - 1);
  }
  // Each pile removal lowers lastSlot(), so the stale slots above it stay out.
  for (int slot = FirstPileSlot; slot <= rules.lastSlot(); ++slot)
    position.pile.push_back(rules.slot(slot).Value);
  position.stockCount = rules.stockTop() - LastTriangleSlot;
  position.pass = rules.passCount();
  // Letting the first pick go leaves First 0 with Second still set, so each is checked.
  for (const int pick : {rules.selection().First, rules.selection().Second}) {
    if (pick != 0)
      position.selected.push_back(rules.slot(pick).Value);
  }
  return position;
}
