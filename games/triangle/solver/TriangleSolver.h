// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "DealNotation.h"
#include "PositionTable.h"
#include "SolveResult.h"
#include "TriangleGeometry.h"
#include "TrianglePosition.h"

// Decides whether the first game's triangle can be cleared in one round of a given deal,
// under the whole rules: kings and pairs adding up to 13 from the open triangle cards,
// the stock's top and the waste's top; a stock or waste card selected and kept selected
// while draws and turns cover it, to pair with a card pressed later; draws; at most two
// turns of the waste; and the round over at once when the stock runs out in the third
// pass, a card selected or not.
//
// Why this search: the pile never changes its order (a removal closes the gap, a turn
// keeps the slot order), so a position is which of the 28 triangle and 24 pile cards are
// gone plus a point in time: the pass and where the stock ends in the pile. For a fixed
// set of gone cards, draws and turns lead along one line through time, and an earlier
// point can reach every later one on that line. So the search keys a table on the gone
// cards (52 bits, and the pile king left, below) and keeps the earliest point from which
// that line has been searched: a later arrival is lost at once, an earlier one walks only
// the stretch not searched before. Every removal makes the gone set grow, so nothing is
// met twice on one path, and the depth-first search is exact and stops at its first win,
// whose path is the solution. Open triangle kings are removed without branching (a king
// pairs with nothing, and the piles, so the round's end, stay as they are).
//
// Pile kings: taking one earlier than a line of play does leaves every later point of
// that line with the same cards on top, or the card under the king besides, so the line
// stays playable without it; only where the king is the stock's last card in the third
// pass does it keep the round going, which one king at most can do. A king can only be
// taken where no card is selected, so a king on top at such a point is taken there or
// left for good, as that one king; any other king on top at such a point later has to go
// there. A king drawn while a card is kept selected is free until it comes on top at a
// point without a selection. The king left is part of the position (three more bits of
// the key). In the third pass a king on the waste never returns to the stock, nor one on
// the stock's top with more stock below (no card under it can go before it is drawn), so
// such a king cannot be that one.
//
// A card kept selected is searched from every point of a walk where it is on top: it
// pairs with each partner from the pile at the first later point where that partner is the
// stock's top (see searchKeptSelections).
//
// Each rank and its complement (ace and queen, 2 and jack, ...) are 8 cards; a gone set
// is lost when the triangle cards among those left cannot all be given distinct partners,
// a partner lying on top of a card or under it not counting. That test is a look-up in a
// table of all 256 subsets made per deal, and a removal needs it only for its own couple,
// before the position is ever looked up. In the third pass the same test also counts the
// waste cards that can never come up again as gone.
//
// The search runs first without cards kept selected under draws and turns, and only
// where that finds no win once more by the whole rules (see solve()).
//
// From a position in the middle of a round the same search runs, and cards already
// selected are dealt with first: while they stay selected only draws and turns can
// follow, until a selected card is pressed again (let go) or pairs with a card pressed
// now. A selected pile card lying under others is still paired so.
class TriangleSolver {
 public:
  // The search numbers the cards from 0: the triangle slots first, then the pile's.
  static constexpr int TriangleCards =
      TriangleGeometry::LastTriangleSlot - TriangleGeometry::FirstTriangleSlot + 1;
  static constexpr int PileCards =
      TriangleGeometry::LastCardSlot - TriangleGeometry::FirstPileSlot + 1;
  static constexpr int CardCount = TriangleCards + PileCards;

  SolveResult solve(const DealSlots& dealt);
  // From any point of a round: the moves from there on. A pair whose first card is
  // selected already is made by pressing the second.
  SolveResult solve(const TrianglePosition& position);
  // Polled while searching; once set, the search ends as cancelled. Null: never.
  void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }

 private:
  struct Position {
    std::uint32_t triangleGone;  // bit i: triangle slot i + 1 removed
    std::uint32_t pileGone;      // bit p: the card dealt to the pile's slot p + 1 removed
    int stockEnd;                // pile places below this are the stock, the rest the waste
    int pass;                    // turns of the waste so far, 0..2
    int keptKing = -1;           // the place of the pile king left for good, or -1
  };

  struct RankCouple;
  void prepareCouples(const std::array<std::uint32_t, TriangleCards>& cone);
  bool matchable(const RankCouple& couple, const Position& at) const;
  bool matchableInLastPass(const Position& at) const;
  bool search(Position at, bool trianglePairs);
  bool searchSelected(Position at, int first, int second);
  bool searchKeptSelections(Position at, int selectableUntil);
  bool nextPoint(Position& at);
  bool pressable(const Position& at, int card) const;
  CardValue valueOf(int card) const {
    return card < TriangleCards ? triangle_[card] : pile_[card - TriangleCards];
  }
  bool stopped();
  std::uint32_t removeFreeCouples(std::uint32_t triangleGone, std::uint32_t pileGone,
                                  std::uint32_t open, bool record);
  bool clearsWithOpenPile(std::uint32_t triangleGone, std::uint32_t pileGone);
  std::uint32_t pileGoneByRank(std::uint32_t pileGone) const;
  std::uint64_t keyOf(const Position& at) const;
  // pairsBefore: the triangle's pairs open now could be made before this removal.
  bool tryRemoval(const Position& at, std::uint32_t triangle, std::uint32_t pile,
                  const SolverMove& move, bool pairsBefore = true);

  std::array<CardValue, TriangleCards> triangle_{};
  std::array<CardValue, PileCards> pile_{};
  // The triangle cards that each triangle or pile card pairs with.
  std::array<std::uint32_t, TriangleCards> trianglePartners_{};
  std::array<std::uint32_t, PileCards> pilePartners_{};
  std::uint32_t kings_ = 0;
  // Each pile place's king numbered from 1 among the pile's kings, for the table's key.
  std::array<std::uint8_t, PileCards> pileKingNumber_{};
  // Cards are numbered from 0 for the triangle slots, then on for the pile places.
  struct RankCouple {
    std::array<int, 8> cards{};
    std::uint32_t triangleLow = 0;      // the couple's cards in the triangle, low ranks
    std::uint32_t triangleHigh = 0;     // and high ranks
    std::uint32_t pile = 0;             // its cards in the pile
    std::array<bool, 256> matchable{};  // by which of `cards` are still there
  };
  std::array<RankCouple, 6> couples_{};
  // The pile cards of each rank.
  std::array<std::uint32_t, 14> pileOfRank_{};
  // The walks with cards selected from the start: per selected card, and per two of them,
  // the earliest point walked from.
  std::array<int, CardCount> singleWalkedFrom_{};
  std::vector<int> pairWalkedFrom_;
  // False for the first search, which leaves cards kept selected under draws out.
  bool keepSelections_ = true;
  PositionTable earliest_;
  PositionTable openPileAnswers_;
  std::vector<SolverMove> path_;
  const std::atomic<bool>* cancel_ = nullptr;
  bool cancelled_ = false;
};
