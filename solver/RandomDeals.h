// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>
#include <memory>

#include "DealNotation.h"

// Deals one round after another exactly as the game does: its own deal and shuffle, fed
// by the program's generator seeded once and then running on, as through a long session.
class RandomDeals {
 public:
  RandomDeals(GameKind game, std::uint64_t seed);
  ~RandomDeals();
  RandomDeals(const RandomDeals&) = delete;
  RandomDeals& operator=(const RandomDeals&) = delete;

  DealSlots next();

 private:
  struct Table;
  std::unique_ptr<Table> table_;
};
