// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

#include "Card.h"

// One place of a table as the keyboard and a screen reader see it: a card, or a pile.
struct TableSpot {
  // Stays the same while the place does: a triangle or peak card by its slot, a pile by
  // one of the pile ids below, whichever card lies on top of it. A press names the place
  // by it.
  int Id = 0;
  // Where the card lies on the paint box, in pixels (a pile: its top card).
  QRect Rect;
  // The face-up card lying there; 0 for a face-down card or an empty pile.
  CardValue Value = 0;
  // German, spoken by a screen reader.
  QString Name;
  // A press here can act now; the keyboard's focus frame stops only at such places.
  bool Pressable = false;
  bool Selected = false;
  // Covered by other cards or face down: shown, but not to be taken yet.
  bool Covered = false;
  // A press here can take the card shown, so Home and End go to it; not so Halvorin's
  // waste, an arrow stop only to be heard.
  bool Takeable = true;

  bool operator==(const TableSpot&) const = default;
};

inline constexpr int StockSpotId = 100;
inline constexpr int WasteSpotId = 101;

// What a change of the table did to one of its places: how it showed before and how it
// shows now (none: no card lies there).
struct SpotChange {
  int Id = 0;
  std::optional<TableSpot> Before;
  std::optional<TableSpot> After;
};

// What a table view tells the keyboard and the screen reader. Places come in reading
// order (top row first, each row left to right, the piles last); Home and End go to the
// first and the last pressable one that shows a card face up that a press can take.
class TableSpotSource {
 public:
  virtual ~TableSpotSource() = default;
  // Every place that shows a card or a pile now; gone cards are left out.
  virtual QList<TableSpot> spots() const = 0;
  // Does exactly what a mouse press on the place would do, without looking for it by a
  // point.
  virtual void pressSpot(int id) = 0;
  // The line under the table, as it reads now.
  virtual QString statusText() const = 0;
  // A table key that draws a card, as the game's draw button would.
  virtual bool hasDrawKey() const { return false; }
  virtual void drawByKey() {}
};
