// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RandomDeals.h"

#include "PeaksRules.h"
#include "Random.h"
#include "TriangleRules.h"

struct RandomDeals::Table {
  GameKind game;
  ClockRandom random;
  TriangleRules triangle{random};
  PeaksRules peaks{random};
};

RandomDeals::RandomDeals(GameKind game, std::uint64_t seed) : table_(std::make_unique<Table>()) {
  table_->game = game;
  table_->random.seed(seed);
}

RandomDeals::~RandomDeals() = default;

DealSlots RandomDeals::next() {
  DealSlots dealt{};
  // No default: a new kind of game does not compile until it deals here.
  switch (table_->game) {
    case GameKind::Triangle:
      table_->triangle.deal();
      for (int slot = 1; slot <= DeckSize; ++slot)
        dealt[slot] = table_->triangle.Slots[slot].Value;
      break;
    case GameKind::Peaks:
      table_->peaks.deal();
      for (int slot = 1; slot <= DeckSize; ++slot)
        dealt[slot] = table_->peaks.Slots[slot].Value;
      break;
  }
  return dealt;
}
