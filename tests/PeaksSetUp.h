// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

// Halvorin's rules from outside the play: a move picked at random for a walk through a
// round (RandomRounds.h). No Qt Test in here, so that the benchmarks can use it too.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "PeaksRules.h"

// A move a player might make, picked with `choose`: one of the open cards that fit the
// waste, or a draw; none when the pick falls on the empty stock. Returns its points.
inline std::optional<std::int32_t> RandomPeaksMove(PeaksRules& rules, std::mt19937& choose) {
  std::vector<int> fitting;
  for (int slot = 1; slot <= 28; ++slot) {
    if (rules.slot(slot).State == SlotOpen && rules.fitsWaste(slot))
      fitting.push_back(slot);
  }
  const std::size_t pick = choose() % (fitting.size() + 1);
  if (pick < fitting.size())
    return rules.playToWaste(fitting[pick]);
  if (rules.stockCount() > 0)
    return rules.drawFromStock();
  return std::nullopt;
}
