// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Card.h"
#include "RoundFlow.h"

class GameTable;
class QWidget;
class RoundAdvisor;
class RandomGenerator;
struct SolverGame;

// Everything in which the games differ outside their own rules and view, in one record
// per game, given by each game's CLASSGame() (cmake/Game.cmake); ListedGames() has them
// all.
struct GameInfo {
  const char* ProgramName;    // the installed program
  const char* Title;          // window caption, application name, best list's heading
  const char* ScoreFileName;  // in the data folder
  const char* ScoreSection;   // the score file's INI section
  const char* TableName;      // the paint box's object name
  // The short rules in the side panel, line by line (UTF-8), trailing blanks included.
  std::span<const char* const> RulesText;
  RoundPoints Points;
  // Makes the game's paint box with its rules (and its extra control) on the window's
  // inner panel.
  GameTable* (*MakeTable)(RandomGenerator& random, QWidget* innerPanel);
  // Its deal line, deal and search for the solver's command line.
  const SolverGame& (*Solving)();
  // The game's solver for the help window (F2), on the table MakeTable made; none: no help.
  RoundAdvisor* (*MakeAdvisor)(GameTable& table) = nullptr;
};
