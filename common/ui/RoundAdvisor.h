// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "RoundFlow.h"

// What a game's solver says about a position, for the help window.
struct HelpAnswer {
  // Called off before it knew; nothing else counts then.
  bool cancelled = false;
  bool winnable = false;
  // The winning line from the position, in the solvers' move notation.
  QString line;
  QString nextMove;
  // The table place (TableSpot::Id) that the next move presses; -1 for none.
  int nextSpot = -1;
};

// A search over a copy of a position, to be run on another thread; it polls `cancel`.
using HelpSearch = std::function<HelpAnswer(const std::atomic<bool>& cancel)>;

// What the help window asks of a game: its solver, on the game's own table and deals.
class RoundAdvisor {
 public:
  virtual ~RoundAdvisor() = default;
  // The deal line of the cards as they lie now; right after a deal, the round's deal.
  virtual QString dealLineNow() const = 0;
  // A search from the position on the table now.
  virtual HelpSearch searchOfTable() const = 0;
  // A search from a deal line that dealLineNow gave.
  virtual HelpSearch searchOfDeal(const QString& line) const = 0;
  // How a round ended, in German, with its bonus for a cleared layout when there is one.
  virtual QString endText(RoundStanding how, std::int32_t bonus) const = 0;
};
