// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a game program's command line asks for. It is read before any application object
// exists, since the solver, --help and --version need no display.
struct CommandLine {
  enum class Run { Game, Solve, SolveRandom, Merge, Help, Version };
  Run run = Run::Game;
  // The name the program was started by, without its folder.
  std::string program;
  // What is wrong with the command line; empty when nothing is.
  std::string fault;

  // The solver's: operands (files), --solve-random's count, --seed, --jobs, --shard K/N.
  std::vector<std::string> files;
  std::int64_t count = 0;
  std::optional<std::uint64_t> seed;
  std::optional<int> jobs;
  int shard = 1;  // 1..shards
  int shards = 1;
  bool shardGiven = false;

  // The game's --deal LINE, as given.
  std::optional<std::string> dealLine;

  bool solver() const { return run == Run::Solve || run == Run::SolveRandom || run == Run::Merge; }
};

inline constexpr int MaxJobs = 256;

// Every argument is kept byte for byte: file names and deal lines come back as given,
// whatever their encoding. The solver is chosen when one of its options (--solve,
// --solve-random, --merge, --seed, --jobs, --shard) stands anywhere among the arguments;
// then anything else is a fault. Otherwise options the game does not know are left to Qt
// (-platform and its like).
CommandLine ReadCommandLine(int argc, char* argv[]);

// The solver's three forms, as a wrong command line is answered.
std::string SolverUsage(std::string_view program);
// --help: the usage of the game and the solver, `title` and every option.
std::string HelpText(std::string_view program, std::string_view title);
// --version: the program, `title` and the version.
std::string VersionText(std::string_view program, std::string_view title);

// An argument as it can be shown safely: escaped and cut, as a bad card is, with more
// room than a card gets.
std::string ShownArgument(std::string_view argument);
