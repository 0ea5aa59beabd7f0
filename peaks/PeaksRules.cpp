// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksRules.h"

#include "Shuffle.h"

namespace {

struct Uncover {
  std::int32_t a, b, c;  // c turns up once a and b have both gone
};

// Base row first, then row 3, then row 2. No check empties a slot, so the order does
// not change the outcome; it is kept fixed all the same.
constexpr Uncover UncoverChecks[] = {
    {19, 20, 10}, {20, 21, 11}, {21, 22, 12}, {22, 23, 13}, {23, 24, 14}, {24, 25, 15},
    {25, 26, 16}, {26, 27, 17}, {27, 28, 18}, {10, 11, 4},  {11, 12, 5},  {13, 14, 6},
    {14, 15, 7},  {16, 17, 8},  {17, 18, 9},  {4, 5, 1},    {6, 7, 2},    {8, 9, 3},
};

}  // namespace

void PeaksRules::dealRound() {
  // The recorded places stay: hit tests keep using them until the next repaint.
  for (std::int32_t s = 1; s <= 53; ++s) {
    Slots[s].Value = s;
    Slots[s].State = SlotFaceDown;
  }
  StockCount = 23;
  WasteSlot = 52;
  ShuffleSlots(Slots, random_);
  for (std::int32_t s = 19; s <= 28; ++s)
    Slots[s].State = SlotOpen;
  Slots[WasteSlot].State = SlotOpen;
}

bool PeaksRules::fitsWaste(std::int32_t slot) const {
  return IsNeighbour(Slots[slot].Value, Slots[WasteSlot].Value);
}

void PeaksRules::playToWaste(std::int32_t slot) {
  Slots[slot].State = SlotEmpty;
  if (slot <= 3)
    counters_.Score += 500;
  Slots[WasteSlot].Value = Slots[slot].Value;
  counters_.Score += 10;
  uncoverFreedCards();
}

void PeaksRules::uncoverIfFree(std::int32_t covered, std::int32_t coverA, std::int32_t coverB) {
  // Asks whether the covered slot still holds a card, not whether it is face down: an open card
  // left lying earns again at every play until it is played itself.
  if (Slots[coverA].State == SlotEmpty && Slots[coverB].State == SlotEmpty &&
      Slots[covered].State != SlotEmpty) {
    Slots[covered].State = SlotOpen;
    counters_.Score += 10;
  }
}

void PeaksRules::uncoverFreedCards() {
  for (const Uncover& check : UncoverChecks)
    uncoverIfFree(check.c, check.a, check.b);
}

void PeaksRules::drawFromStock() {
  // The stock slot keeps its card face down; it is never looked at again this round.
  Slots[WasteSlot].Value = Slots[52 - StockCount].Value;
  StockCount -= 1;
  counters_.Score -= 2;
}

PeaksRound PeaksRules::roundOutcome() const {
  // Cards leave the table only while open, and open only once their coverers are gone,
  // so three empty tops mean an empty table.
  if (Slots[1].State == SlotEmpty && Slots[2].State == SlotEmpty && Slots[3].State == SlotEmpty)
    return PeaksRound::Cleared;
  if (StockCount != 0)
    return PeaksRound::Playing;
  for (std::int32_t s = 1; s <= 28; ++s) {
    if (Slots[s].State == SlotOpen && fitsWaste(s))
      return PeaksRound::StockEmptyCardsFit;
  }
  return PeaksRound::NothingFits;
}

void PeaksRules::checkRoundEnd() {
  const PeaksRound outcome = roundOutcome();
  if (outcome == PeaksRound::Playing)
    return;
  // The clock stops with the stock's last card, even while cards still fit.
  host_.stopClock();
  if (outcome == PeaksRound::StockEmptyCardsFit)
    return;
  // A finished game keeps its table, so later repaints come back here with Round 3 and
  // hand over a score of 0 or less; the best list opens only for a positive one.
  if (counters_.Round < 3)
    host_.startNextRound(0);
  else
    host_.finishGame();
}
