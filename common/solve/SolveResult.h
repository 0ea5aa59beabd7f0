// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>
#include <vector>

#include "DealNotation.h"

struct SolveResult {
  bool winnable = false;
  // The moves from the deal to the cleared table, when winnable.
  std::vector<SolverMove> moves;
  // How many distinct positions the search went through.
  std::uint64_t positions = 0;
  // The search was called off before it knew; `winnable` is false then and means nothing.
  bool cancelled = false;
};
