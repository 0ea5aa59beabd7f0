// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Card.h"
#include "DealNotation.h"
#include "TriangleGeometry.h"

class TriangleRules;

// A round of the first game at any point of play, in the terms the solver needs: which
// triangle cards are gone, the stock and the waste in their order, the pass and what is
// selected. A fresh deal is one such position.
struct TrianglePosition {
  // The card dealt to each triangle slot 1..28 (index 0 is slot 1), gone or not.
  std::array<CardValue, TriangleGeometry::LastTriangleSlot> triangle{};
  // Bit i: the card of slot i + 1 is gone.
  std::uint32_t triangleGone = 0;
  // The cards left in the stock and the waste, in the rules' slot order: the stock from
  // its bottom card up to its top, then the waste from its top card down to its bottom.
  std::vector<CardValue> pile;
  // The first stockCount cards of `pile` are the stock.
  int stockCount = 0;
  // Turns of the waste so far, 0 in the first pass.
  int pass = 0;
  // The selected cards, at most two; a selected pile card may lie under others.
  std::vector<CardValue> selected;
};

TrianglePosition TrianglePositionOfDeal(const DealSlots& dealt);
TrianglePosition TrianglePositionOf(const TriangleRules& rules);
