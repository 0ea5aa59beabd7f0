// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleAdvisor.h"

#include <algorithm>

#include "TriangleSolver.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

DealSlots CardsBySlot(const TriangleRules& rules) {
  DealSlots dealt{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    dealt[slot] = rules.slot(slot).Value;
  return dealt;
}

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

HelpAnswer Advise(const TrianglePosition& position, const std::atomic<bool>& cancel) {
  TriangleSolver solver;
  solver.setCancelFlag(&cancel);
  const SolveResult result = solver.solve(position);
  HelpAnswer answer;
  answer.cancelled = result.cancelled;
  answer.winnable = result.winnable;
  if (!result.winnable || result.moves.empty())
    return answer;
  answer.line = QString::fromStdString(FormatMoves(result.moves));
  const SolverMove& next = result.moves.front();
  answer.nextMove = QString::fromStdString(FormatMove(next));
  switch (next.kind) {
    case MoveKind::Draw:
    case MoveKind::TurnWaste:
      answer.nextSpot = StockSpotId;
      break;
    case MoveKind::Pair: {
      // A pair whose first card is selected already is made by pressing the second.
      const bool firstSelected = std::find(position.selected.begin(), position.selected.end(),
                                           next.first) != position.selected.end();
      answer.nextSpot = SpotOf(position, firstSelected ? next.second : next.first);
      break;
    }
    case MoveKind::King:
    case MoveKind::Unselect:
    case MoveKind::Play:
      answer.nextSpot = SpotOf(position, next.first);
      break;
  }
  return answer;
}

class TriangleAdvisor final : public RoundAdvisor {
 public:
  explicit TriangleAdvisor(const TriangleRules& rules) : rules_(rules) {}

  QString dealLineNow() const override {
    return QString::fromStdString(FormatDeal(TriangleSolving(), CardsBySlot(rules_)));
  }
  HelpSearch searchOfTable() const override {
    return [position = TrianglePositionOf(rules_)](const std::atomic<bool>& cancel) {
      return Advise(position, cancel);
    };
  }
  HelpSearch searchOfDeal(const QString& line) const override {
    const ParsedDeal parsed = ParseDeal(TriangleSolving(), line.toStdString());
    return [position = TrianglePositionOfDeal(parsed.dealt)](const std::atomic<bool>& cancel) {
      return Advise(position, cancel);
    };
  }
  QString endText(RoundStanding how, std::int32_t bonus) const override {
    switch (how) {
      case RoundStanding::Cleared:
        return bonus > 0 ? QStringLiteral("Dreieck geräumt, +%1").arg(bonus)
                         : QStringLiteral("Dreieck geräumt");
      case RoundStanding::StockRunOut:
        return QStringLiteral("Stapel im dritten Durchgang leer");
      case RoundStanding::NothingFits:
        return QStringLiteral("keine Karte passt mehr");
      case RoundStanding::Playing:
      case RoundStanding::PlayingClockStopped:
        break;
    }
    return {};
  }

 private:
  const TriangleRules& rules_;
};

}  // namespace

RoundAdvisor* MakeTriangleAdvisor(GameTable& table) {
  return new TriangleAdvisor(static_cast<TriangleTable&>(table).rules());
}
