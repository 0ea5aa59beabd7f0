// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksAdvisor.h"

#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "PeaksTable.h"

namespace {

DealSlots CardsBySlot(const PeaksRules& rules) {
  DealSlots dealt{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    dealt[slot] = rules.slot(slot).Value;
  return dealt;
}

HelpAnswer Advise(const PeaksPosition& position, const std::atomic<bool>& cancel) {
  PeaksSolver solver;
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
  if (next.kind == MoveKind::Draw) {
    answer.nextSpot = StockSpotId;
  } else {
    for (int i = 0; i < int(position.table.size()); ++i) {
      if (position.table[i] == next.first)
        answer.nextSpot = i + 1;
    }
  }
  return answer;
}

class PeaksAdvisor final : public RoundAdvisor {
 public:
  explicit PeaksAdvisor(const PeaksRules& rules) : rules_(rules) {}

  // The waste slot holds only the top card; right after a deal that is the dealt one.
  QString dealLineNow() const override {
    return QString::fromStdString(FormatDeal(PeaksSolving(), CardsBySlot(rules_)));
  }
  HelpSearch searchOfTable() const override {
    return [position = PeaksPositionOf(rules_)](const std::atomic<bool>& cancel) {
      return Advise(position, cancel);
    };
  }
  HelpSearch searchOfDeal(const QString& line) const override {
    const ParsedDeal parsed = ParseDeal(PeaksSolving(), line.toStdString());
    return [position = PeaksPositionOfDeal(parsed.dealt)](const std::atomic<bool>& cancel) {
      return Advise(position, cancel);
    };
  }
  QString endText(RoundStanding how, std::int32_t) const override {
    switch (how) {
      case RoundStanding::Cleared:
        return QStringLiteral("alle drei Gipfel geräumt");
      case RoundStanding::NothingFits:
        return QStringLiteral("keine Karte passt mehr");
      case RoundStanding::StockRunOut:
        return QStringLiteral("Stapel leer");
      case RoundStanding::Playing:
      case RoundStanding::PlayingClockStopped:
        break;
    }
    return {};
  }

 private:
  const PeaksRules& rules_;
};

}  // namespace

RoundAdvisor* MakePeaksAdvisor(GameTable& table) {
  return new PeaksAdvisor(static_cast<PeaksTable&>(table).rules());
}
