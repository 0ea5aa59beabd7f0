// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SolverCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

#include "PeaksSolver.h"
#include "RandomDeals.h"
#include "TriangleSolver.h"

namespace {

// Runs the solver over deals read from a stream or made at random, and closes with one line of
// totals. RunSolverCommand picks the mode from the arguments and hands over to SolveLines or
// SolveRandom; each puts its deals through one DealSolver, which passes them to the chosen game's
// solver and times the search, and adds the outcomes to a SolveTally. Results go to the output
// stream; usage, an unreadable file and a clock-made seed are told on the error stream.
class DealSolver {
 public:
  explicit DealSolver(GameKind game) : game_(game) {}

  // Also measures the search's wall-clock time in milliseconds.
  SolveResult solve(const DealSlots& dealt, double& ms) {
    const auto start = std::chrono::steady_clock::now();
    SolveResult result = game_ == GameKind::Triangle ? triangle_.solve(dealt) : peaks_.solve(dealt);
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

 private:
  GameKind game_;
  TriangleSolver triangle_;
  PeaksSolver peaks_;
};

// True only if from_chars uses up the whole text: "12" passes, while "12x" stops at the x and
// fails, as does an empty text. By then "12x" has already set number to 12, so rely on it only
// after true.
template <class Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

int SolveLines(GameKind game, std::istream& in, std::ostream& out) {
  DealSolver solver(game);
  SolveTally tally;
  bool allRead = true;
  std::string line;
  // Counted in the loop header, so skipped blank and # lines advance it too and the printed
  // numbers match the input's lines.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#')
      continue;
    const ParsedDeal deal = ParseDeal(game, line);
    if (!deal.error.empty()) {
      out << number << "\terror\t" << deal.error << std::endl;
      allRead = false;
      continue;
    }
    double ms = 0;
    const SolveResult result = solver.solve(deal.dealt, ms);
    tally.add(result.winnable, ms);
    if (result.winnable)
      out << number << "\twinnable\t" << FormatMoves(result.moves) << std::endl;
    else
      out << number << "\tnot winnable" << std::endl;
  }
  // The loop ends at end of input as well as on a read error; bad() tells the error apart, so a
  // broken read does not return 0.
  if (in.bad())
    allRead = false;
  out << tally.summary() << std::endl;
  return allRead ? 0 : 1;
}

int SolveRandom(GameKind game, long count, std::uint64_t seed, std::ostream& out) {
  DealSolver solver(game);
  RandomDeals deals(game, seed);
  SolveTally tally;
  for (long n = 0; n < count; ++n) {
    double ms = 0;
    // The deal is made before solve starts its clock, so dealing does not count towards ms.
    const bool winnable = solver.solve(deals.next(), ms).winnable;
    tally.add(winnable, ms);
  }
  out << tally.summary() << std::endl;
  return 0;
}

void Usage(const char* program, std::ostream& err) {
  err << "usage: " << program << " --solve [FILE]\n"
      << "       " << program << " --solve-random COUNT [--seed S]\n";
}

}  // namespace

void SolveTally::add(bool winnable, double ms) {
  ++deals;
  won += winnable ? 1 : 0;
  totalMs += ms;
  maxMs = std::max(maxMs, ms);
}

std::string SolveTally::summary() const {
  // Starting from 100.0 keeps the division out of integers: 1 won of 8 gives 12.5. Without deals
  // both figures stay 0.
  const double share = deals == 0 ? 0.0 : 100.0 * won / deals;
  const double mean = deals == 0 ? 0.0 : totalMs / deals;
  char text[160];
  std::snprintf(text, sizeof text, "%d deals, %d winnable (%.1f %%), mean %.1f ms, max %.1f ms",
                deals, won, share, mean, maxMs);
  return text;
}

bool IsSolverCommand(int argc, char* argv[]) {
  if (argc < 2)
    return false;
  const std::string_view first = argv[1];
  return first == "--solve" || first == "--solve-random";
}

int RunSolverCommand(GameKind game, int argc, char* argv[], std::istream& in, std::ostream& out,
                     std::ostream& err) {
  const char* program = argc > 0 ? argv[0] : "solver";
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--solve" && argc <= 3) {
    const std::string_view file = argc == 3 ? argv[2] : "-";
    if (file == "-")
      return SolveLines(game, in, out);
    std::ifstream stream{std::string(file)};
    if (!stream) {
      err << program << ": cannot read " << file << "\n";
      return 1;
    }
    return SolveLines(game, stream, out);
  }
  if (mode == "--solve-random" &&
      (argc == 3 || (argc == 5 && argv[3] == std::string_view("--seed")))) {
    long count = 0;
    std::uint64_t seed = 0;
    if (!ParseNumber(std::string_view(argv[2]), count) || count < 0 ||
        (argc == 5 && !ParseNumber(std::string_view(argv[4]), seed))) {
      Usage(program, err);
      return 1;
    }
    // The clock's seed is printed so that --seed can repeat the same deals, and on err so that out
    // carries only the summary.
    if (argc == 3) {
      seed =
          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
      err << "seed " << seed << "\n";
    }
    return SolveRandom(game, count, seed, out);
  }
  Usage(program, err);
  return 1;
}
