// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>

#include "Card.h"

// What both games' table descriptions are made of, and the uncover rule they share.

// The canvas every table is drawn on, in pixels: the paint box beside the window's side
// panel.
inline constexpr int TableCanvasWidth = 845;
inline constexpr int TableCanvasHeight = 610;

// `covered` turns up once both cards lying on it have gone.
struct TableCover {
  int covered;
  int coverA;
  int coverB;
};

// Top-left corner of a card, in pixels of the table canvas.
struct TablePlace {
  int x;
  int y;
  friend constexpr bool operator==(TablePlace, TablePlace) = default;
};

// Turns up every card still lying on the table whose two coverers have gone, open
// already or not, and returns `award` for each: asking whether the covered slot holds a
// card, not whether it is face down, lets an open card left lying earn again.
template <typename SlotTable, typename CoverList>
std::int32_t TurnUpFreedCards(SlotTable& table, const CoverList& covers, std::int32_t award) {
  std::int32_t points = 0;
  for (const TableCover& check : covers) {
    if (table[check.coverA].State == SlotEmpty && table[check.coverB].State == SlotEmpty &&
        table[check.covered].State != SlotEmpty) {
      table[check.covered].State = SlotOpen;
      points += award;
    }
  }
  return points;
}
