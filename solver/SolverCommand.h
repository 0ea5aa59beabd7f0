// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <iosfwd>
#include <string>

#include "DealNotation.h"

// True when the program was started as a solver (first argument --solve or
// --solve-random) rather than as the game.
bool IsSolverCommand(int argc, char* argv[]);

// `--solve [FILE]`: one deal per line from FILE, or from `in` without one (or with "-");
// one result line per deal on `out`, then the summary. `--solve-random COUNT [--seed S]`:
// COUNT deals made by the game's own deal, then the summary. Returns the exit status:
// 0 when every line was a deal, 1 for a malformed line, an unreadable file or a wrong
// command line (told on `err`).
int RunSolverCommand(GameKind game, int argc, char* argv[], std::istream& in, std::ostream& out,
                     std::ostream& err);

// The closing line's counts.
struct SolveTally {
  int deals = 0;
  int won = 0;
  double totalMs = 0;
  double maxMs = 0;

  void add(bool winnable, double ms);
  // "DEALS deals, WON winnable (P %), mean M ms, max X ms", P, M and X with one decimal.
  std::string summary() const;
};
