// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPoint>
#include <QString>

#include "GameInfo.h"
#include "GameTable.h"
#include "PeaksRules.h"

// Draws the three peaks, the waste on its silver frame, the fanned stock and the status
// line, and turns presses into places for the rules.
class PeaksTable final : public GameTable {
  Q_OBJECT

 public:
  PeaksTable(RandomGenerator& random, QWidget* innerPanel);

  PeaksRules& rules() override { return rules_; }
  const PeaksRules& rules() const { return rules_; }

  // What lies under a point of the paint box: an open table card, the stock's top back,
  // or nothing. From the geometry and the table alone, so it holds before the first paint.
  PeaksHit findPressed(int x, int y) const;
  // What a press on a place (TableSpot::Id) meets: as the mouse on its middle.
  PeaksHit hitOfPlace(int id) const;

  // Keyboard and screen reader.
  QString statusText() const override;
  QString roundEndText(RoundStanding how, std::int32_t bonus) const override;

 protected:
  Move pressAt(QPoint point) override;
  Move pressPlace(int id) override;
  QList<int> placeOrder() const override;
  std::optional<TableSpot> spotNow(int id) const override;
  void paintTable(QImage& picture, const RoundState& counters) override;

 private:
  Move pressHit(PeaksHit hit);
  void drawSlot(QImage& picture, PeaksGeometry::Place place, std::int32_t slot);
  // Tells a screen reader what `action` did to the table that was `before`.
  void describe(const PeaksTableState& before, PeaksAction action);

  PeaksRules rules_;
};

// How a round ended, for a screen reader and the help window: "Stapel leer".
QString PeaksRoundEndText(RoundStanding how);

// "<points> Punkte / Runde <round>"; a score below zero shows as 0.
QString PeaksStatusText(std::int32_t score, std::int32_t round);

const GameInfo& PeaksGame();
