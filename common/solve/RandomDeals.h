// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>

#include "DealNotation.h"
#include "Random.h"

// Deals one round after another exactly as the game does: its own deal and shuffle, fed
// by the program's generator seeded once and then running on, as through a long session.
class RandomDeals {
 public:
  RandomDeals(const SolverGame& game, std::uint64_t seed);

  DealSlots next();

 private:
  const SolverGame* game_;
  ClockRandom random_;
};
