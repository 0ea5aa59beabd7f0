// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include "TableSetUp.h"
#include "TriangleRules.h"

// Merovan's triangle with only its top card left, an open king, and nothing selected: the
// next press on it takes the king and clears the triangle. The piles stay as they are.
inline void LeaveOnlyTopKing(TriangleRules& rules) {
  using namespace TriangleGeometry;
  EditTable(rules, [](TriangleTableState& table) {
    for (TriangleSlot& slot : table.Slots)
      slot.Selected = 0;
    table.Picks = {};
    for (int k = FirstTriangleSlot + 1; k <= LastTriangleSlot; ++k)
      table.Slots[k].State = SlotEmpty;
    table.Slots[FirstTriangleSlot].Value = 13;
    table.Slots[FirstTriangleSlot].State = SlotOpen;
  });
}
