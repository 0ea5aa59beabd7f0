// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksRules.h"

#include "Shuffle.h"

using namespace PeaksGeometry;

namespace {

constexpr std::int32_t PlayAward = 10;
constexpr std::int32_t PeakTopAward = 500;
constexpr std::int32_t UncoverAward = 10;
constexpr std::int32_t MissCost = 2;
constexpr std::int32_t DrawCost = 2;

}  // namespace

void PeaksRules::deal() {
  for (std::int32_t s = 1; s <= LastCardSlot; ++s) {
    table_.Slots[s].Value = s;
    table_.Slots[s].State = SlotFaceDown;
  }
  table_.StockCount = StockSize;
  ShuffleSlots(table_.Slots, random_);
  for (std::int32_t s = FirstBaseSlot; s <= LastTableSlot; ++s)
    table_.Slots[s].State = SlotOpen;
  table_.Slots[WasteSlot].State = SlotOpen;
}

void PeaksRules::layCards(const DealSlots& dealt) {
  for (std::int32_t s = 1; s <= LastCardSlot; ++s)
    table_.Slots[s].Value = dealt[s];
}

PeaksAction PeaksRules::press(PeaksHit hit) {
  if (hit.On == PeaksHit::Target::TableCard && IsTableSlot(hit.Slot) &&
      table_.Slots[hit.Slot].State == SlotOpen) {
    if (!fitsWaste(hit.Slot))
      return {PeaksOutcome::NoFit, 0};
    return {PeaksOutcome::Played, playToWaste(hit.Slot)};
  }
  // No open card: the miss costs, also on the stock, which then turns its next card.
  if (hit.On == PeaksHit::Target::Stock && table_.StockCount >= 1)
    return {PeaksOutcome::MissedAndDrew, -MissCost + drawFromStock()};
  return {PeaksOutcome::Missed, -MissCost};
}

bool PeaksRules::fitsWaste(std::int32_t slot) const {
  return IsNeighbour(table_.Slots[slot].Value, table_.Slots[WasteSlot].Value);
}

std::int32_t PeaksRules::playToWaste(std::int32_t slot) {
  std::int32_t points = 0;
  table_.Slots[slot].State = SlotEmpty;
  if (IsPeakTop(slot))
    points += PeakTopAward;
  // Only the waste's top card is kept; the one below is gone for good.
  table_.Slots[WasteSlot].Value = table_.Slots[slot].Value;
  points += PlayAward;
  return points + uncoverFreedCards();
}

std::int32_t PeaksRules::uncoverFreedCards() {
  return TurnUpFreedCards(table_.Slots, Covers, UncoverAward);
}

std::int32_t PeaksRules::drawFromStock() {
  // The stock slot keeps its card face down; it is never looked at again this round.
  table_.Slots[WasteSlot].Value = table_.Slots[LastStockSlot + 1 - table_.StockCount].Value;
  table_.StockCount -= 1;
  return -DrawCost;
}

RoundStanding PeaksRules::standing() const {
  // Cards leave the table only while open, and open only once their coverers are gone,
  // so three empty tops mean an empty table.
  bool cleared = true;
  for (std::int32_t s = FirstTopSlot; s <= LastTopSlot; ++s)
    cleared = cleared && table_.Slots[s].State == SlotEmpty;
  if (cleared)
    return RoundStanding::Cleared;
  if (table_.StockCount != 0)
    return RoundStanding::Playing;
  for (std::int32_t s = FirstTopSlot; s <= LastTableSlot; ++s) {
    if (table_.Slots[s].State == SlotOpen && fitsWaste(s))
      return RoundStanding::PlayingClockStopped;
  }
  return RoundStanding::NothingFits;
}
