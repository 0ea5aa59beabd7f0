// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksPosition.h"

#include "PeaksRules.h"

using namespace PeaksGeometry;

// Translates a round into the solver's position, either from a bare deal or from the rules at any
// point of play. Table slots, numbered from 1, shift down by one to become indices and bits.
PeaksPosition PeaksPositionOfDeal(const DealSlots& dealt) {
  PeaksPosition position;
  for (int slot = FirstTopSlot; slot <= LastTableSlot; ++slot)
    position.table[slot - 1] = dealt[slot];
  for (int n = 0; n < StockSize; ++n)
    position.stock[n] = dealt[FirstStockSlot + n];
  position.waste = dealt[WasteSlot];
  return position;
}

PeaksPosition PeaksPositionOf(const PeaksRules& rules) {
  PeaksPosition position;
  for (int slot = FirstTopSlot; slot <= LastTableSlot; ++slot) {
    position.table[slot - 1] = rules.slot(slot).Value;
    if (rules.slot(slot).State == SlotEmpty)
      position.tableGone |= 1u << (slot - 1);
  }
  // Turned stock slots keep their cards, so the stock's order stays readable.
  for (int n = 0; n < StockSize; ++n)
    position.stock[n] = rules.slot(FirstStockSlot + n).Value;
  // With 20 cards left 3 are turned, so stock[3], from slot 32, comes next, the one drawFromStock
  // would take.
  position.turned = StockSize - rules.stockCount();
  position.waste = rules.slot(WasteSlot).Value;
  return position;
}
