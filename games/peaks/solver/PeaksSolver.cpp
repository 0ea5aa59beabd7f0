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
// Bits of the key: the gone table cards, then the waste rank.
static_assert(TableCards + 4 <= 55, "a key fits the position table");
static_assert(StockCards < PositionTable::Absent, "a count of turned cards fits its number");

// From how many stock cards turned the ranks' count of forerunners runs; measured.
constexpr int CountFromTurned = 8;

constexpr std::uint32_t BitOfSlot(int slot) {
  return 1u << (slot - PeaksGeometry::FirstTopSlot);
}

// The closure of the coverings below walks the slots upwards, so a card must lie under
// cards of higher slots only.
constexpr bool CoveredByLaterSlots() {
  for (const PeaksGeometry::Cover& cover : PeaksGeometry::Covers) {
    if (cover.coverA <= cover.covered || cover.coverB <= cover.covered)
      return false;
  }
  return true;
}
static_assert(CoveredByLaterSlots());

std::uint64_t Key(std::uint32_t gone, int wasteRank) {
  return std::uint64_t{gone} | std::uint64_t(wasteRank) << TableCards;
}

}  // namespace

SolveResult PeaksSolver::solve(const DealSlots& dealt) {
  return solve(PeaksPositionOfDeal(dealt));
}

SolveResult PeaksSolver::solve(const PeaksPosition& position) {
  tableOfRank_.fill(0);
  for (int i = 0; i < TableCards; ++i) {
    table_[i] = position.table[i];
    tableRank_[i] = CardRank(table_[i]);
    tableOfRank_[tableRank_[i] % Ranks] |= 1u << i;
    coverers_[i] = 0;
  }
  stock_ = position.stock;
  stockLeftOfRank_[StockCards].fill(0);
  for (int n = StockCards - 1; n >= 0; --n) {
    stockLeftOfRank_[n] = stockLeftOfRank_[n + 1];
    ++stockLeftOfRank_[n][CardRank(stock_[n]) % Ranks];
  }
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

  playsSearched_.clear();
  turnsWalked_.clear();
  path_.clear();
  cancelled_ = false;
  SolveResult result;
  const std::uint32_t gone = position.tableGone & AllTable;
  result.winnable = gone == AllTable || search(gone, position.turned, CardRank(position.waste));
  result.cancelled = cancelled_;
  if (cancelled_)
    result.winnable = false;
  result.positions = playsSearched_.size();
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
  // Early in the round the stock offers every rank plenty of cards and the count hardly
  // ever fails; skipping it there saves more time than it would.
  return turned >= CountFromTurned && !forerunnersSuffice(gone, turned, wasteRank);
}

// Every table card left is played onto a card of a neighbouring rank, and each card
// takes at most one card onto it, since the next one played or turned covers it: the
// waste card now, a table card played later or a stock card turned later. So the table
// cards left of each rank need as many distinct such cards of the ranks next to theirs.
// Counted by rank, the demand of rank r is served from ranks r - 1 and r + 1; with 13
// ranks in a circle, the ranks 0, 2, 4, ..., 12, 1, 3, ... follow each other with one
// shared neighbour between each two, so a shortage, if any, shows on a run of them: k
// ranks in a row have only k + 1 neighbour ranks (all 13 when the run is the circle).
bool PeaksSolver::forerunnersSuffice(std::uint32_t gone, int turned, int wasteRank) const {
  std::array<int, Ranks> demand{};
  std::array<int, Ranks> supply{};
  const std::array<std::uint8_t, Ranks>& stock = stockLeftOfRank_[turned];
  for (int rank = 0; rank < Ranks; ++rank) {
    demand[rank] = std::popcount(tableOfRank_[rank] & ~gone);
    supply[rank] = demand[rank] + stock[rank];
  }
  ++supply[wasteRank % Ranks];
  for (int first = 0; first < Ranks; ++first) {
    const int firstRank = 2 * first % Ranks;
    // A run that starts at a rank nobody needs is no shorter of cards than the run
    // after it, which lacks that rank's neighbour on one side.
    if (demand[firstRank] == 0)
      continue;
    int needed = 0;
    int offered = supply[(firstRank + Ranks - 1) % Ranks];
    for (int length = 1; length <= Ranks; ++length) {
      const int rank = (firstRank + 2 * (length - 1)) % Ranks;
      needed += demand[rank];
      if (length < Ranks)
        offered += supply[(rank + 1) % Ranks];
      if (needed > offered)
        return false;
    }
  }
  return true;
}

bool PeaksSolver::search(std::uint32_t gone, int turned, int wasteRank) {
  const std::size_t start = path_.size();
  const int walkedFrom = turnsWalked_.lowerTo(gone, turned);
  for (;;) {
    if (playsSearched_.lowerTo(Key(gone, wasteRank), turned) > turned) {
      // Turning only takes cards from the stock and from the counts, so once lost, lost
      // for the rest of the line.
      if (hopeless(gone, turned, wasteRank))
        break;
      if (searchPlays(gone, turned, wasteRank))
        return true;
    }
    // The points after `walkedFrom` were searched by the walk from there.
    if (turned == StockCards || turned + 1 > walkedFrom)
      break;
    path_.push_back({MoveKind::Draw, 0, 0});
    wasteRank = CardRank(stock_[turned]);
    ++turned;
  }
  path_.resize(start);
  return false;
}

bool PeaksSolver::searchPlays(std::uint32_t gone, int turned, int wasteRank) {
  if (cancel_ != nullptr && (cancelled_ || cancel_->load(std::memory_order_relaxed))) {
    cancelled_ = true;
    return false;
  }
  for (std::uint32_t left = ~gone & AllTable; left != 0; left &= left - 1) {
    const int i = std::countr_zero(left);
    if ((coverers_[i] & ~gone) != 0 || !IsNeighbour(tableRank_[i], wasteRank))
      continue;
    path_.push_back({MoveKind::Play, table_[i], 0});
    if ((gone | (1u << i)) == AllTable || search(gone | (1u << i), turned, tableRank_[i]))
      return true;
    path_.pop_back();
  }
  return false;
}
