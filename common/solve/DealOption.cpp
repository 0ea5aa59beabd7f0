// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "DealOption.h"

#include <ostream>
#include <string>
#include <string_view>

DealOption ReadDealOption(const SolverGame& game, int argc, char* argv[], std::ostream& err) {
  DealOption option;
  const std::string_view path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  const std::string_view program = path.substr(path.find_last_of('/') + 1);
  const auto refuse = [&](const std::string& reason) {
    err << program << ": " << reason << "\n";
    option.given = false;
    option.exitStatus = 1;
    return option;
  };
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    std::optional<std::string_view> line;
    if (argument == "--deal") {
      if (n + 1 >= argc)
        return refuse("--deal needs a deal line");
      line = argv[++n];
    } else if (argument.starts_with("--deal=")) {
      line = argument.substr(7);
    } else {
      continue;
    }
    if (option.given)
      return refuse("--deal given twice");
    // The same reasons as --solve gives for a line that is no deal.
    const ParsedDeal parsed = ParseDeal(game, *line);
    if (!parsed.error.empty())
      return refuse(parsed.error);
    option.given = true;
    option.bySlot = parsed.dealt;
  }
  return option;
}
