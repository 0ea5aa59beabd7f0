// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksSolver.h"

#include <bit>

#include "PeaksRules.h"

namespace {

constexpr int TableCards = PeaksSolver::TableCards;
constexpr int StockCards = PeaksSolver::StockCards;
static_assert(TableCards < 32 && TableCards + StockCards <= 64,
              "table cards fit one 32-bit word, table and stock one 64-bit word");
constexpr std::uint32_t AllTable = (1u << TableCards) - 1;
// Bits of the key: the gone table cards, the count of stock cards turned, the waste rank.
constexpr int TurnedBits = std::bit_width(unsigned{StockCards});
static_assert(TableCards + TurnedBits + 4 <= 55, "a key fits the position table");

constexpr std::uint32_t BitOfSlot(int slot) {
  return 1u << (slot - PeaksGeometry::FirstTopSlot);
}

std::uint64_t Key(std::uint32_t gone, int turned, int wasteRank) {
  return std::uint64_t{gone} | std::uint64_t(turned) << TableCards |
         std::uint64_t(wasteRank) << (TableCards + TurnedBits);
}

}  // namespace

SolveResult PeaksSolver::solve(const DealSlots& dealt) {
  return solve(PeaksPositionOfDeal(dealt));
}

SolveResult PeaksSolver::solve(const PeaksPosition& position) {
  for (int i = 0; i < TableCards; ++i) {
    table_[i] = position.table[i];
    tableRank_[i] = CardRank(table_[i]);
    coverers_[i] = 0;
  }
  stock_ = position.stock;
  for (const PeaksGeometry::Cover& cover : PeaksGeometry::Covers)
    coverers_[cover.covered - PeaksGeometry::FirstTopSlot] =
        BitOfSlot(cover.coverA) | BitOfSlot(cover.coverB);

  // The cards a card covers, directly or through others, can only go after it. Slots
  // are numbered from the tops down, so a card's own list is complete before the cards
  // on it take it over.
  std::array<std::uint32_t, TableCards> covered{};
  for (int c = 0; c < TableCards; ++c) {
    for (std::uint32_t over = coverers_[c]; over != 0; over &= over - 1)
      covered[std::countr_zero(over)] |= (1u << c) | covered[c];
  }
  for (int i = 0; i < TableCards; ++i) {
    std::uint64_t bits = 0;
    for (int j = 0; j < TableCards; ++j) {
      if (IsNeighbour(table_[i], table_[j]) && (covered[i] & (1u << j)) == 0)
        bits |= std::uint64_t{1} << j;
    }
    for (int n = 0; n < StockCards; ++n) {
      if (IsNeighbour(table_[i], stock_[n]))
        bits |= std::uint64_t{1} << (TableCards + n);
    }
    forerunners_[i] = bits;
  }

  visited_.clear();
  path_.clear();
  cancelled_ = false;
  SolveResult result;
  const std::uint32_t gone = position.tableGone & AllTable;
  result.winnable = gone == AllTable || search(gone, position.turned, CardRank(position.waste));
  result.cancelled = cancelled_;
  if (cancelled_)
    result.winnable = false;
  result.positions = visited_.size();
  if (result.winnable)
    result.moves = path_;
  return result;
}

bool PeaksSolver::hopeless(std::uint32_t gone, int turned, int wasteRank) const {
  const std::uint64_t stockLeft = ((std::uint64_t{1} << StockCards) - 1) >> turned << turned;
  const std::uint64_t left = std::uint64_t{~gone & AllTable} | stockLeft << TableCards;
  for (std::uint32_t cards = ~gone & AllTable; cards != 0; cards &= cards - 1) {
    const int i = std::countr_zero(cards);
    if ((forerunners_[i] & left) == 0 && !IsNeighbour(tableRank_[i], wasteRank))
      return true;
  }
  return false;
}

bool PeaksSolver::search(std::uint32_t gone, int turned, int wasteRank) {
  if (cancel_ != nullptr && (cancelled_ || cancel_->load(std::memory_order_relaxed))) {
    cancelled_ = true;
    return false;
  }
  if (visited_.lowerTo(Key(gone, turned, wasteRank), 0) != PositionTable::Absent ||
      hopeless(gone, turned, wasteRank))
    return false;
  for (std::uint32_t left = ~gone & AllTable; left != 0; left &= left - 1) {
    const int i = std::countr_zero(left);
    if ((coverers_[i] & ~gone) != 0 || !IsNeighbour(tableRank_[i], wasteRank))
      continue;
    path_.push_back({MoveKind::Play, table_[i], 0});
    if ((gone | (1u << i)) == AllTable || search(gone | (1u << i), turned, tableRank_[i]))
      return true;
    path_.pop_back();
  }
  if (turned < StockCards) {
    path_.push_back({MoveKind::Draw, 0, 0});
    if (search(gone, turned + 1, CardRank(stock_[turned])))
      return true;
    path_.pop_back();
  }
  return false;
}
