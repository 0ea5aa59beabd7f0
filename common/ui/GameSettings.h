// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "GameHost.h"
#include "Random.h"
#include "RoundState.h"

class GameTable;
class QWidget;

// What the rules and the view of a game get from the window.
struct GameContext {
  RoundState& Counters;
  GameHost& Host;
  RandomGenerator& Random;
};

// Everything in which the two programs' windows differ.
struct GameSettings {
  QString Title;
  QString TableName;
  QStringList RulesText;
  int PointsPerSecond = 1;
  QString ScoreFileName;
  // Makes the game's paint box (and its extra control) on the window's inner panel.
  std::function<GameTable*(const GameContext&, QWidget* innerPanel)> MakeTable;
};
