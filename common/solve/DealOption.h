// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <iosfwd>
#include <optional>

#include "DealNotation.h"
#include "RoundFlow.h"

// `--deal LINE` (or `--deal=LINE`) among the game's arguments: the first round's cards,
// by slot, from a deal line.
struct DealOption {
  bool given = false;
  SlotCards bySlot{};
  // When the option is wrong: the exit status, after the reason on `err`.
  std::optional<int> exitStatus;
};

// A deal's cards as the round flow lays them: by slot, counted from 0.
SlotCards SlotCardsOf(const DealSlots& dealt);

DealOption ReadDealOption(const SolverGame& game, int argc, char* argv[], std::ostream& err);
