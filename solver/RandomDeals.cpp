// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RandomDeals.h"

#include "GameHost.h"
#include "PeaksRules.h"
#include "Random.h"
#include "RoundState.h"
#include "TriangleRules.h"

namespace {

// The deals ask nothing of a window.
class NoWindow final : public GameHost {
 public:
  void refresh() override {}
  void stopClock() override {}
  void startNextRound(std::int32_t) override {}
  void finishGame() override {}
};

}  // namespace

struct RandomDeals::Table {
  GameKind game;
  ClockRandom random;
  RoundState state;
  NoWindow host;
  TriangleRules triangle{state, host, random};
  PeaksRules peaks{state, host, random};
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
      for (int slot = 1; slot <= 52; ++slot)
        dealt[slot] = table_->triangle.Slots[slot].Value;
      break;
    case GameKind::Peaks:
      table_->peaks.dealRound();
      for (int slot = 1; slot <= 52; ++slot)
        dealt[slot] = table_->peaks.Slots[slot].Value;
      break;
  }
  return dealt;
}
