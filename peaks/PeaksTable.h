// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPoint>
#include <QString>

#include "GameSettings.h"
#include "GameTable.h"
#include "PeaksRules.h"

// PB9: draws the three peaks, the waste on its silver frame, the fanned stock and the
// status line, and turns presses into plays, misses and draws.
class PeaksTable final : public GameTable {
  Q_OBJECT

 public:
  PeaksTable(const GameContext& context, QWidget* innerPanel);

  PeaksRules Rules;

  void Deal() override { Rules.DealRound(); }

  void PB9MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
  // The open table card under (X, Y), or 0. The waste and the stock never count.
  std::int32_t FindPressedSlot(int X, int Y) const;

  std::int32_t OriginX = 0;
  std::int32_t OriginY = 0;

 protected:
  void Compose(QImage& picture) override;
  void CheckRoundEnd() override { Rules.CheckRoundEnd(); }
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawSlot(QImage& picture, QPoint frame, std::int32_t slot);

  GameCounters& counters_;
};

// "<points> Punkte / Runde <round>"; a score below zero shows as 0.
QString PeaksStatusText(std::int32_t score, std::int32_t round);

GameSettings PeaksSettings();
