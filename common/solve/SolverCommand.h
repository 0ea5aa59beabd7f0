// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <iosfwd>
#include <string_view>

#include "DealNotation.h"
#include "DealOption.h"

// `--solve [FILE]`: one deal per line from FILE, or from `in` without one (or with "-");
// one result line per deal on `out`, in input order, then the summary.
// `--solve-random COUNT [--seed S] [--shard K/N]`: COUNT deals made by the game's own
// deal (with a shard, every N-th of them from the K-th on), then the summary.
// `--jobs N` searches on N threads (default: the machine's cores).
// `--merge [FILE...]`: the summary lines of several runs, from the files or `in`, as one;
// none when a line is no summary or one that no run can have written.
// Returns the exit status: 0 when every line was a deal, 1 for a malformed line, an
// unreadable file, output that could not be written or a wrong command line (told on
// `err`). `flushEachLine` gives each result line to the reader at once, as a terminal
// wants; to a file or a pipe that would cost a write per line.
int RunSolverCommand(const SolverGame& game, int argc, char* argv[], std::istream& in,
                     std::ostream& out, std::ostream& err, bool flushEachLine = false);

// A game program's command line, before any application object exists: --help,
// --version and the solver run here on the standard streams and leave the exit status,
// as does a --deal LINE that is no deal. Otherwise the game is to start, with the deal
// when one was given.
DealOption RunCommandLine(const SolverGame& game, std::string_view title, int argc, char* argv[]);
