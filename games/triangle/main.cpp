// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RunGame.h"
#include "SolverCommand.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

int main(int argc, char* argv[]) {
  // The solver, --help and --version need no display, so they run before any application
  // object exists, and a deal line that is no deal is refused before any window opens.
  const DealOption start = RunCommandLine(TriangleSolving(), TriangleGame().Title, argc, argv);
  if (start.exitStatus)
    return *start.exitStatus;
  return RunGame(argc, argv, TriangleGame(), start.given ? &start.bySlot : nullptr);
}
