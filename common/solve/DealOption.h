// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <iosfwd>
#include <optional>

#include "DealNotation.h"

// `--deal LINE` (or `--deal=LINE`) among the game's arguments: the first round's cards,
// by slot, from a deal line.
struct DealOption {
  bool given = false;
  DealSlots bySlot{};
  // When the option is wrong: the exit status, after the reason on `err`.
  std::optional<int> exitStatus;
};

DealOption ReadDealOption(const SolverGame& game, int argc, char* argv[], std::ostream& err);
