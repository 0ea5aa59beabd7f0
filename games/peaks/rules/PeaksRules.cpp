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
    slots_[s].Value = s;
    slots_[s].State = SlotFaceDown;
  }
  stockCount_ = StockSize;
  ShuffleSlots(slots_, random_);
  for (std::int32_t s = FirstBaseSlot; s <= LastTableSlot; ++s)
    slots_[s].State = SlotOpen;
  slots_[WasteSlot].State = SlotOpen;
}

void PeaksRules::layCards(const SlotCards& bySlot) {
  for (std::int32_t s = 1; s <= LastCardSlot; ++s)
    slots_[s].Value = bySlot[s - 1];
}

PeaksAction PeaksRules::press(PeaksHit hit) {
  if (hit.On == PeaksHit::Target::TableCard && IsTableSlot(hit.Slot) &&
      slots_[hit.Slot].State == SlotOpen) {
    if (!fitsWaste(hit.Slot))
      return {PeaksOutcome::NoFit, 0};
    return {PeaksOutcome::Played, playToWaste(hit.Slot)};
  }
  // No open card: the miss costs, also on the stock, which then turns its next card.
  if (hit.On == PeaksHit::Target::Stock && stockCount_ >= 1)
    return {PeaksOutcome::MissedAndDrew, -MissCost + drawFromStock()};
  return {PeaksOutcome::Missed, -MissCost};
}

bool PeaksRules::fitsWaste(std::int32_t slot) const {
  return IsNeighbour(slots_[slot].Value, slots_[WasteSlot].Value);
}

std::int32_t PeaksRules::playToWaste(std::int32_t slot) {
  std::int32_t points = 0;
  slots_[slot].State = SlotEmpty;
  if (IsPeakTop(slot))
    points += PeakTopAward;
  // Only the waste's top card is kept; the one below is gone for good.
  slots_[WasteSlot].Value = slots_[slot].Value;
  points += PlayAward;
  return points + uncoverFreedCards();
}

std::int32_t PeaksRules::uncoverFreedCards() {
  return TurnUpFreedCards(slots_, Covers, UncoverAward);
}

std::int32_t PeaksRules::drawFromStock() {
  // The stock slot keeps its card face down; it is never looked at again this round.
  slots_[WasteSlot].Value = slots_[LastStockSlot + 1 - stockCount_].Value;
  stockCount_ -= 1;
  return -DrawCost;
}

RoundStanding PeaksRules::standing() const {
  // Cards leave the table only while open, and open only once their coverers are gone,
  // so three empty tops mean an empty table.
  bool cleared = true;
  for (std::int32_t s = FirstTopSlot; s <= LastTopSlot; ++s)
    cleared = cleared && slots_[s].State == SlotEmpty;
  if (cleared)
    return RoundStanding::Cleared;
  if (stockCount_ != 0)
    return RoundStanding::Playing;
  for (std::int32_t s = FirstTopSlot; s <= LastTableSlot; ++s) {
    if (slots_[s].State == SlotOpen && fitsWaste(s))
      return RoundStanding::PlayingClockStopped;
  }
  return RoundStanding::NothingFits;
}
