// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "DealNotation.h"
#include "PeaksGeometry.h"
#include "PeaksPosition.h"
#include "PositionTable.h"
#include "SolveResult.h"

// Decides whether all 28 table cards of the second game can be played in one round of a
// given deal, knowing every card, face-down ones included: a card goes onto the waste
// when its rank is one above or below the waste card's, ace and king adjacent; the
// stock is turned one card at a time and never dealt again.
//
// Why this search: each move plays a card or turns one, so no position comes back, and
// a depth-first search that records each searched position is exact and stops at the
// first win. Only the waste card's rank matters for what follows, so positions that
// differ only in the waste card's suit are searched once. For a fixed set of gone table
// cards, turns lead along one line, and of two positions on it with the same waste rank
// the one with fewer cards turned can do all that the other can: it turns the cards in
// between just before the other's next turn, which lands on the same card. So one table
// keeps, per gone cards and waste rank, the fewest turned cards from which the plays were
// searched, and another, per gone cards, the earliest point from which the line of turns
// was walked: a later arrival searches nothing, an earlier one walks only the stretch not
// walked before.
//
// A position is lost without searching on when some table card left has no card that
// could lie under it on the waste (a neighbour in rank still there that it does not
// cover, or the waste card), or when, counted by rank, the table cards left need more
// such cards than there are: each card takes only one card onto it.
class PeaksSolver {
 public:
  // The search numbers the table cards from 0 in slot order.
  static constexpr int TableCards = PeaksGeometry::LastTableSlot - PeaksGeometry::FirstTopSlot + 1;
  static constexpr int StockCards = PeaksGeometry::StockSize;

  SolveResult solve(const DealSlots& dealt);
  // From any point of a round: the moves from there on.
  SolveResult solve(const PeaksPosition& position);
  // Polled while searching; once set, the search ends as cancelled. Null: never.
  void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }

 private:
  bool search(std::uint32_t gone, int turned, int wasteRank);
  bool searchPlays(std::uint32_t gone, int turned, int wasteRank);
  bool hopeless(std::uint32_t gone, int turned, int wasteRank) const;
  bool forerunnersSuffice(std::uint32_t gone, int turned, int wasteRank) const;

  std::array<CardValue, TableCards> table_{};
  std::array<int, TableCards> tableRank_{};
  std::array<CardValue, StockCards> stock_{};
  static constexpr int Ranks = 13;
  // The table cards of each rank, a king as 0, and how many of each rank the stock
  // holds with so many cards turned.
  std::array<std::uint32_t, Ranks> tableOfRank_{};
  std::array<std::array<std::uint8_t, Ranks>, StockCards + 1> stockLeftOfRank_{};
  std::array<std::uint32_t, TableCards> coverers_{};
  // Per table card: bits (the table cards first, then the stock's in turning order) of
  // the cards that could lie on the waste just before it is played, its neighbours that
  // it does not itself cover.
  std::array<std::uint64_t, TableCards> forerunners_{};
  PositionTable playsSearched_;  // gone cards and waste rank: the fewest turned
  PositionTable turnsWalked_;    // gone cards: the fewest turned
  std::vector<SolverMove> path_;
  const std::atomic<bool>* cancel_ = nullptr;
  bool cancelled_ = false;
};
