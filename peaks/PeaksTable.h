// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPoint>
#include <QString>

#include "GameSettings.h"
#include "GameTable.h"
#include "PeaksRules.h"

// Draws the three peaks, the waste on its silver frame, the fanned stock and the
// status line, and turns presses into plays, misses and draws.
class PeaksTable final : public GameTable {
  Q_OBJECT

 public:
  PeaksTable(const GameContext& context, QWidget* innerPanel);

  PeaksRules Rules;

  void deal() override { Rules.dealRound(); }

  void pressAt(QPoint point) override;
  // The open table card under (X, Y), or 0. The waste and the stock never count.
  std::int32_t findPressedSlot(int X, int Y) const;

  // Keyboard and screen reader.
  QList<TableSpot> spots() const override;
  QString statusText() const override;

 protected:
  void paintTable(QImage& picture) override;
  void checkRoundEnd() override { Rules.checkRoundEnd(); }

 private:
  void drawSlot(QImage& picture, QPoint frame, std::int32_t slot);

  RoundState& counters_;
};

// "<points> Punkte / Runde <round>"; a score below zero shows as 0.
QString PeaksStatusText(std::int32_t score, std::int32_t round);

GameSettings PeaksSettings();
