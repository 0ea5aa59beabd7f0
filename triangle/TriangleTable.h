// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPointer>

#include "GameSettings.h"
#include "GameTable.h"
#include "TriangleRules.h"

class QPushButton;

// Paintbox1: draws the triangle, the two piles and the status line, moves "Ziehen"
// between the piles, and turns presses into slots for the rules.
class TriangleTable final : public GameTable {
  Q_OBJECT

 public:
  TriangleTable(const GameContext& context, QWidget* innerPanel);

  TriangleRules Rules;

  void Deal() override { Rules.Deal(); }
  void NewGameReset() override { Rules.NewGameReset(); }
  void AfterRoundMessage() override { Rules.PassCount = 0; }
  QWidget* ExtraControl() override;

  void Paintbox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
  std::int32_t FindPressedSlot(int X, int Y) const;
  QString StatusLine() const;

  std::int32_t OriginX = 0;
  std::int32_t OriginY = 0;

 protected:
  void Compose(QImage& picture) override;
  void CheckRoundEnd() override { Rules.CheckRoundEnd(); }
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawSlot(QImage& picture, QColor pen, int x, int y, int k);

  GameCounters& counters_;
  QPushButton* button1_;
};

GameSettings TriangleSettings();
