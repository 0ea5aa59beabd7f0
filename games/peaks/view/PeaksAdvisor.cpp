// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksAdvisor.h"

#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "PeaksTable.h"
#include "SolverAdvisor.h"

namespace {

struct PeaksAdvice {
  using Rules = PeaksRules;
  using Position = PeaksPosition;
  using Solver = PeaksSolver;

  static const SolverGame& solving() { return PeaksSolving(); }
  static Position positionOf(const Rules& rules) { return PeaksPositionOf(rules); }
  static Position positionOfDeal(const DealSlots& dealt) { return PeaksPositionOfDeal(dealt); }

  static int nextSpot(const Position& position, const SolverMove& next) {
    if (next.kind == MoveKind::Draw)
      return StockSpotId;
    for (int i = 0; i < int(position.table.size()); ++i) {
      if (position.table[i] == next.first)
        return i + 1;
    }
    return -1;
  }

  static QString endText(RoundStanding how, std::int32_t) { return PeaksRoundEndText(how); }
};

}  // namespace

// The deal line is read from the slots: the waste slot holds only the top card, which
// right after a deal is the dealt one.
RoundAdvisor* MakePeaksAdvisor(GameTable& table) {
  return new SolverAdvisor<PeaksAdvice>(static_cast<PeaksTable&>(table).rules());
}
