// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

// Merovan's rules from outside the play: a position set up for a test, and a move picked
// at random for a walk through a round (RandomRounds.h). No Qt Test in here, so that the
// benchmarks can use it too.

#include <optional>
#include <random>
#include <vector>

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

// Every press a player can make now: the open triangle cards and the piles' tops.
inline std::vector<int> PressableSlots(const TriangleRules& rules) {
  std::vector<int> places;
  for (int slot = 1; slot <= 28; ++slot) {
    if (rules.slot(slot).State == SlotOpen)
      places.push_back(slot);
  }
  if (rules.stockTop() > 28)
    places.push_back(rules.stockTop());
  if (rules.stockTop() < rules.lastSlot())
    places.push_back(rules.stockTop() + 1);
  return places;
}

// A move a careless player might make, picked with `choose`: a press on any card a press
// can reach, or "Ziehen" (three chances more than one card has). Always makes one.
inline std::optional<TriangleAction> RandomTriangleMove(TriangleRules& rules,
                                                        std::mt19937& choose) {
  const std::vector<int> pressable = PressableSlots(rules);
  const std::size_t pick = choose() % (pressable.size() + 3);
  return pick < pressable.size() ? rules.press(pressable[pick]) : rules.drawFromStock();
}
