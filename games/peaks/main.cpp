// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksSolving.h"
#include "PeaksTable.h"
#include "RunGame.h"
#include "SolverCommand.h"

int main(int argc, char* argv[]) {
  // The solver, --help and --version need no display, so they run before any application
  // object exists, and a deal line that is no deal is refused before any window opens.
  const DealOption start = RunCommandLine(PeaksSolving(), PeaksGame().Title, argc, argv);
  if (start.exitStatus)
    return *start.exitStatus;
  return RunGame(argc, argv, PeaksGame(), start.given ? &start.bySlot : nullptr);
}
