// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPointer>

#include "GameSettings.h"
#include "GameTable.h"
#include "TriangleRules.h"

class QPushButton;

// Draws the triangle, the two piles and the status line, moves "Ziehen"
// between the piles, and turns presses into slots for the rules.
class TriangleTable final : public GameTable {
  Q_OBJECT

 public:
  TriangleTable(const GameContext& context, QWidget* innerPanel);

  TriangleRules Rules;

  void deal() override { Rules.deal(); }
  void resetForNewGame() override { Rules.resetForNewGame(); }
  void afterRoundMessage() override { Rules.PassCount = 0; }
  QWidget* extraControl() override;

  void pressAt(QPoint point) override;
  std::int32_t findPressedSlot(int X, int Y) const;
  QString statusLine() const;

  // Keyboard and screen reader.
  QList<TableSpot> spots() const override;
  QString statusText() const override { return statusLine(); }
  bool hasDrawKey() const override { return true; }
  void drawByKey() override;

 protected:
  void paintTable(QImage& picture) override;
  void checkRoundEnd() override { Rules.checkRoundEnd(); }

 private:
  void drawSlot(QImage& picture, QColor pen, int x, int y, int k);

  RoundState& counters_;
  QPushButton* drawButton_;
};

GameSettings TriangleSettings();
