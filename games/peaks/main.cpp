// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksTable.h"
#include "RunGame.h"
#include "SolverCommand.h"

int main(int argc, char* argv[]) {
  // The solver works without a display, so it runs before any application object exists.
  if (IsSolverCommand(argc, argv))
    return RunSolverMain(PeaksGame().Solving(), argc, argv);
  return RunGame(argc, argv, PeaksGame());
}
