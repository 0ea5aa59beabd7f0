// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include "GameInfo.h"
#include "GameTable.h"
#include "TriangleRules.h"

class QPushButton;

// Draws the triangle, the two piles and the status line, moves "Ziehen" between the
// piles, and turns presses into slots for the rules.
class TriangleTable final : public GameTable {
  Q_OBJECT

 public:
  TriangleTable(RandomGenerator& random, QWidget* innerPanel);

  TriangleRules& rules() override { return rules_; }
  const TriangleRules& rules() const { return rules_; }
  QWidget* extraControl() override;

  // The open card under a point of the paint box, or 0: from the geometry and the table
  // alone, so it holds before the first paint.
  std::int32_t findPressedSlot(int x, int y) const;
  // The open card a press on a place (TableSpot::Id) goes to, or 0: a pile gives its top.
  std::int32_t slotOfPlace(int id) const;
  QString statusLine(const RoundState& counters) const;

  // Keyboard and screen reader.
  QString statusText() const override { return statusLine(shownCounters()); }
  bool hasDrawKey() const override { return true; }
  void drawByKey() override;
  QString roundEndText(RoundStanding how, std::int32_t bonus) const override;

 protected:
  Move pressAt(QPoint point) override;
  Move pressPlace(int id) override;
  QList<int> placeOrder() const override;
  std::optional<TableSpot> spotNow(int id) const override;
  void paintTable(QImage& picture, const RoundState& counters) override;

 private:
  Move pressSlot(std::int32_t slot);
  void drawSlot(QImage& picture, QColor pen, TriangleGeometry::Place place, std::int32_t slot);
  // Tells a screen reader what `action` did to the table that was `before`.
  void describe(const TriangleTableState& before, TriangleAction action);

  TriangleRules rules_;
  QPushButton* drawButton_;
};

// How a round ended, for a screen reader and the help window: "Dreieck geräumt, +500".
QString TriangleRoundEndText(RoundStanding how, std::int32_t bonus);

const GameInfo& TriangleGame();
