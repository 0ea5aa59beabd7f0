// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "DealOption.h"

#include <ostream>
#include <string>

#include "CommandLine.h"

DealOption DealOptionOf(const SolverGame& game, const CommandLine& line, std::ostream& err) {
  DealOption option;
  const auto refuse = [&](const std::string& reason) {
    err << line.program << ": " << reason << "\n";
    option.exitStatus = 1;
    return option;
  };
  if (!line.fault.empty())
    return refuse(line.fault);
  if (!line.dealLine)
    return option;
  // The same reasons as --solve gives for a line that is no deal.
  const ParsedDeal parsed = ParseDeal(game, *line.dealLine);
  if (!parsed.error.empty())
    return refuse(parsed.error);
  option.given = true;
  option.bySlot = parsed.dealt;
  return option;
}

DealOption ReadDealOption(const SolverGame& game, int argc, char* argv[], std::ostream& err) {
  return DealOptionOf(game, ReadCommandLine(argc, argv), err);
}
