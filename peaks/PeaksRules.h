// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>

#include "Card.h"
#include "GameHost.h"
#include "Random.h"
#include "RoundState.h"

// In this game state 2 means a card lies face down.
inline constexpr SlotState SlotFaceDown = SlotCovered;

// Ranks one apart, king and ace adjacent, suits ignored. The 130 keeps the dividend
// positive for every pair of values 1..52.
constexpr bool IsNeighbour(CardValue v, CardValue w) {
  const int d = (v - w + 130) % 13;
  return d == 1 || d == 12;
}

// Where a round stands, read from the table alone.
enum class PeaksRound {
  Playing,             // stock left and the peaks still up
  StockEmptyCardsFit,  // the clock has stopped, but an open card still goes on the waste
  NothingFits,         // stock used up and no open card fits: the round is over
  Cleared,             // all 28 table cards played: over at once, whatever the stock holds
};

// The second game's table and rules: three peaks in slots 1..18 on the base row 19..28,
// the face-down stock in 29..51 (used from 29 upwards), the waste card in 52, and the
// stock picture in 53, which holds no card and only records where its top back lies.
class PeaksRules {
 public:
  static constexpr std::int32_t StockPicture = 53;

  PeaksRules(RoundState& counters, GameHost& flow, RandomGenerator& random)
      : counters_(counters), host_(flow), random_(random) {}

  std::array<CardSlot, 54> Slots{};  // index 0 unused
  std::int32_t StockCount = 0;
  std::int32_t WasteSlot = 0;

  void dealRound();
  // True when the open card in `slot` may go on the waste.
  bool fitsWaste(std::int32_t slot) const;
  // Callers check fitsWaste first and repaint afterwards.
  void playToWaste(std::int32_t slot);
  // Turns `covered` face up once both cards lying on it have gone; 10 points whenever it
  // still holds a card, open or not.
  void uncoverIfFree(std::int32_t covered, std::int32_t coverA, std::int32_t coverB);
  void uncoverFreedCards();
  // Only while StockCount >= 1; callers repaint afterwards.
  void drawFromStock();
  // A press that hits no open card.
  void miss() { counters_.Score -= 2; }

  PeaksRound roundOutcome() const;
  void checkRoundEnd();

 private:
  RoundState& counters_;
  GameHost& host_;
  RandomGenerator& random_;
};
