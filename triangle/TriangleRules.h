// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>

#include "Card.h"
#include "GameHost.h"
#include "Random.h"
#include "RoundState.h"

struct TriangleSlot : CardSlot {
  std::uint8_t Selected = 0;
};

// The first game's table and rules: a triangle of 28 cards (slots 1..28), the stock in
// slots 29..StockTop and the waste in StockTop+1..LastSlot (its top is StockTop+1).
class TriangleRules {
 public:
  TriangleRules(RoundState& counters, GameHost& flow, RandomGenerator& random)
      : counters_(counters), host_(flow), random_(random) {}

  std::array<TriangleSlot, 53> Slots{};  // index 0 unused
  std::int32_t StockTop = 0;
  std::int32_t LastSlot = 0;
  std::int32_t PassCount = 0;
  std::int32_t RemovalBonus = 0;
  std::int32_t FirstPick = 0;
  std::int32_t SecondPick = 0;
  std::int32_t PickCount = 0;

  void deal();
  void resetForNewGame() { PassCount = 0; }
  void pressSlot(std::int32_t hit);
  void drawFromStock();
  void checkRoundEnd();

  void scoreRemoval();
  void removeFromPile(std::int32_t a);
  // Turns `covered` face up once both cards lying on it have gone; 10 points whenever it
  // still holds a card, open or not.
  void uncoverIfFree(std::int32_t covered, std::int32_t coverA, std::int32_t coverB);
  void uncoverFreedCards();

 private:
  RoundState& counters_;
  GameHost& host_;
  RandomGenerator& random_;
};
