// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "DealNotation.h"
#include "RoundFlow.h"

// What a game's solver says about a position, for the help window.
struct HelpAnswer {
  // Called off before it knew; nothing else counts then.
  bool cancelled = false;
  bool winnable = false;
  // The winning line from the position, in the solvers' move notation.
  QString line;
  QString nextMove;
  // The next move in the cards' German names, as a screen reader says them.
  QString spokenMove;
  // The table place (TableSpot::Id) that the next move presses; -1 for none.
  int nextSpot = -1;
};

// A search over a copy of a position, to be run on another thread; it polls `cancel`.
using HelpSearch = std::function<HelpAnswer(const std::atomic<bool>& cancel)>;

// What the help session asks of a game: its solver, on the game's own rules and deals.
class RoundAdvisor {
 public:
  virtual ~RoundAdvisor() = default;
  // The cards as they lie now; right after a deal, the round's deal.
  virtual DealSlots dealNow() const = 0;
  // A deal as the line --solve and --deal read.
  virtual QString dealLine(const DealSlots& dealt) const = 0;
  // A search from the position on the table now.
  virtual HelpSearch searchOfTable() const = 0;
  // A search from a deal that dealNow gave.
  virtual HelpSearch searchOfDeal(const DealSlots& dealt) const = 0;
  // How a round ended, in German, with its bonus for a cleared layout when there is one.
  virtual QString endText(RoundStanding how, std::int32_t bonus) const = 0;
};
