// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>

#include "Card.h"
#include "DealNotation.h"
#include "PeaksGeometry.h"

class PeaksRules;

// A round of the second game at any point of play, in the terms the solver needs: which
// table cards are gone, the stock in the order it is turned and how much of it is
// turned, and the waste card. A fresh deal is one such position.
struct PeaksPosition {
  // The card dealt to each table slot 1..28 (index 0 is slot 1), gone or not.
  std::array<CardValue, PeaksGeometry::LastTableSlot> table{};
  // Bit i: the card of slot i + 1 is gone.
  std::uint32_t tableGone = 0;
  // The whole stock in the order it is turned; the first `turned` are used.
  std::array<CardValue, 23> stock{};
  int turned = 0;
  CardValue waste = 0;
};

PeaksPosition PeaksPositionOfDeal(const DealSlots& dealt);
PeaksPosition PeaksPositionOf(const PeaksRules& rules);
