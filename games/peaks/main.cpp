// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <iostream>

#include "DealOption.h"
#include "PeaksTable.h"
#include "RunGame.h"
#include "SolverCommand.h"

int main(int argc, char* argv[]) {
  // The solver works without a display, so it runs before any application object exists.
  if (IsSolverCommand(argc, argv))
    return RunSolverMain(PeaksGame().Solving(), argc, argv);
  // A deal line that is no deal is refused before any window opens.
  const DealOption deal = ReadDealOption(PeaksGame().Solving(), argc, argv, std::cerr);
  if (deal.exitStatus)
    return *deal.exitStatus;
  return RunGame(argc, argv, PeaksGame(), deal.given ? &deal.bySlot : nullptr);
}
