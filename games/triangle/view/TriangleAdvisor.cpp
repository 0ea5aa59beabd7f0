// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleAdvisor.h"

#include <algorithm>

#include "SolverAdvisor.h"
#include "TriangleSolver.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

// The place a press on `card` goes to: its triangle slot, or the pile it lies on top of.
int SpotOf(const TrianglePosition& position, CardValue card) {
  for (int i = 0; i < int(position.triangle.size()); ++i) {
    if (position.triangle[i] == card && (position.triangleGone >> i & 1) == 0)
      return i + 1;
  }
  const int stock = position.stockCount;
  if (stock > 0 && position.pile[stock - 1] == card)
    return StockSpotId;
  if (stock < int(position.pile.size()) && position.pile[stock] == card)
    return WasteSpotId;
  return -1;
}

struct TriangleAdvice {
  using Rules = TriangleRules;
  using Position = TrianglePosition;
  using Solver = TriangleSolver;

  static const SolverGame& solving() { return TriangleSolving(); }
  static Position positionOf(const Rules& rules) { return TrianglePositionOf(rules); }
  static Position positionOfDeal(const DealSlots& dealt) { return TrianglePositionOfDeal(dealt); }

  static int nextSpot(const Position& position, const SolverMove& next) {
    switch (next.kind) {
      case MoveKind::Draw:
      case MoveKind::TurnWaste:
        return StockSpotId;
      case MoveKind::Pair: {
        // A pair whose first card is selected already is made by pressing the second.
        const bool firstSelected = std::find(position.selected.begin(), position.selected.end(),
                                             next.first) != position.selected.end();
        return SpotOf(position, firstSelected ? next.second : next.first);
      }
      case MoveKind::King:
      case MoveKind::Unselect:
      case MoveKind::Play:
        return SpotOf(position, next.first);
    }
    return -1;
  }

  static QString endText(RoundStanding how, std::int32_t bonus) {
    return TriangleRoundEndText(how, bonus);
  }
};

}  // namespace

RoundAdvisor* MakeTriangleAdvisor(GameTable& table) {
  return new SolverAdvisor<TriangleAdvice>(static_cast<TriangleTable&>(table).rules());
}
