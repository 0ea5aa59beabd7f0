// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>
#include <atomic>
#include <cstdint>

#include "DealNotation.h"
#include "RoundAdvisor.h"
#include "SolveResult.h"
#include "SolverGame.h"
#include "SpokenMove.h"

// A game's advisor for the help window, made from its solver. `Game` names the rest:
//   Rules, Position, Solver                       the game's types
//   static const SolverGame& solving()            its deal notation
//   static Position positionOf(const Rules&)      the position on the table now
//   static Position positionOfDeal(const DealSlots&)
//   static int nextSpot(const Position&, const SolverMove&)
//                                                 the table place the move presses, or -1
//   static QString endText(RoundStanding, std::int32_t bonus)
template <typename Game>
class SolverAdvisor final : public RoundAdvisor {
 public:
  using Rules = typename Game::Rules;
  using Position = typename Game::Position;

  explicit SolverAdvisor(const Rules& rules) : rules_(rules) {}

  DealSlots dealNow() const override { return DealSlotsOf(rules_); }
  QString dealLine(const DealSlots& dealt) const override {
    return QString::fromStdString(FormatDeal(Game::solving(), dealt));
  }
  HelpSearch searchOfTable() const override {
    return [position = Game::positionOf(rules_)](const std::atomic<bool>& cancel) {
      return advise(position, cancel);
    };
  }
  HelpSearch searchOfDeal(const DealSlots& dealt) const override {
    return [position = Game::positionOfDeal(dealt)](const std::atomic<bool>& cancel) {
      return advise(position, cancel);
    };
  }
  QString endText(RoundStanding how, std::int32_t bonus) const override {
    return Game::endText(how, bonus);
  }

 private:
  static HelpAnswer advise(const Position& position, const std::atomic<bool>& cancel) {
    typename Game::Solver solver;
    solver.setCancelFlag(&cancel);
    const SolveResult result = solver.solve(position);
    HelpAnswer answer;
    answer.cancelled = result.cancelled;
    answer.winnable = result.winnable;
    if (!result.winnable || result.moves.empty())
      return answer;
    answer.line = QString::fromStdString(FormatMoves(result.moves));
    answer.nextMove = QString::fromStdString(FormatMove(result.moves.front()));
    answer.spokenMove = SpokenMove(result.moves.front());
    answer.nextSpot = Game::nextSpot(position, result.moves.front());
    return answer;
  }

  const Rules& rules_;
};
