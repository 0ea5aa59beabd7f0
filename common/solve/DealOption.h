// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <iosfwd>
#include <optional>

#include "DealNotation.h"

struct CommandLine;

// `--deal LINE` (or `--deal=LINE`) among the game's arguments: the first round's cards,
// by slot, from a deal line.
struct DealOption {
  bool given = false;
  DealSlots bySlot{};
  // When the program is done without the game (the option is wrong, or the command line
  // asked for the solver, --help or --version): the exit status.
  std::optional<int> exitStatus;
};

// The game's command line read for its --deal; a line that is no deal, or a wrong option,
// is told on `err` with the reason --solve gives and exit status 1.
DealOption DealOptionOf(const SolverGame& game, const CommandLine& line, std::ostream& err);
DealOption ReadDealOption(const SolverGame& game, int argc, char* argv[], std::ostream& err);
