// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <iostream>

#include "DealOption.h"
#include "RunGame.h"
#include "SolverCommand.h"
#include "TriangleTable.h"

int main(int argc, char* argv[]) {
  // The solver works without a display, so it runs before any application object exists.
  if (IsSolverCommand(argc, argv))
    return RunSolverMain(TriangleGame().Solving(), argc, argv);
  // A deal line that is no deal is refused before any window opens.
  const DealOption deal = ReadDealOption(TriangleGame().Solving(), argc, argv, std::cerr);
  if (deal.exitStatus)
    return *deal.exitStatus;
  return RunGame(argc, argv, TriangleGame(), deal.given ? &deal.bySlot : nullptr);
}
