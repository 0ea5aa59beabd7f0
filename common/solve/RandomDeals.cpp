// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RandomDeals.h"

#include "SolverGame.h"

RandomDeals::RandomDeals(const SolverGame& game, std::uint64_t seed) : game_(&game) {
  random_.seed(seed);
}

DealSlots RandomDeals::next() {
  return game_->DealRound(random_);
}
