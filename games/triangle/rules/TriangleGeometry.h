// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>

#include "TableLayout.h"

// The first game's table in one place: the slot ranges, which cards cover which, the
// order of a deal line and where everything lies on the table canvas at 1x. Plain
// constants without Qt, so that the rules, the view, the hit test and the solver read
// the same ones.
namespace TriangleGeometry {

// Slots are numbered from 1; 0 stands for no slot.
inline constexpr int RowCount = 7;
inline constexpr int FirstTriangleSlot = 1;
inline constexpr int LastTriangleSlot = RowCount * (RowCount + 1) / 2;  // 28
inline constexpr int FirstBottomRowSlot = LastTriangleSlot - RowCount + 1;
// Stock and waste share one run of slots: the stock from here up to its top, the waste
// above it, its top first.
inline constexpr int FirstPileSlot = LastTriangleSlot + 1;
inline constexpr int LastCardSlot = 52;
inline constexpr int DealtStockTop = LastCardSlot - 1;

constexpr int FirstSlotOfRow(int row) {
  return row * (row - 1) / 2 + 1;
}
constexpr int LastSlotOfRow(int row) {
  return row * (row + 1) / 2;
}
constexpr bool IsTriangleSlot(int slot) {
  return slot >= FirstTriangleSlot && slot <= LastTriangleSlot;
}

using Cover = TableCover;

// Slot s of row r (1..6) lies under s + r, its lower right neighbour on the table, and
// s + r + 1, its lower left one. Listed in the order the uncover checks run: row 6 first,
// up to row 1, each row in ascending slot order.
inline constexpr std::array<Cover, LastTriangleSlot - RowCount> Covers = [] {
  std::array<Cover, LastTriangleSlot - RowCount> covers{};
  int n = 0;
  for (int row = RowCount - 1; row >= 1; --row) {
    for (int s = FirstSlotOfRow(row); s <= LastSlotOfRow(row); ++s)
      covers[n++] = {s, s + row, s + row + 1};
  }
  return covers;
}();

// A deal line lists the triangle row by row from the apex, each row left to right as
// the table shows it (a row's numbers run right to left), then the waste card and the
// stock from its top down.
inline constexpr std::array<int, LastCardSlot> DealLineSlots = [] {
  std::array<int, LastCardSlot> lineSlots{};
  int index = 0;
  for (int row = 1; row <= RowCount; ++row) {
    for (int slot = LastSlotOfRow(row); slot >= FirstSlotOfRow(row); --slot)
      lineSlots[index++] = slot;
  }
  lineSlots[index++] = LastCardSlot;
  for (int slot = DealtStockTop; slot >= FirstPileSlot; --slot)
    lineSlots[index++] = slot;
  return lineSlots;
}();

using Place = TablePlace;

// The canvas is the paint box; the layout, 820 x 700, is centred on it (halves rounded
// toward zero, so the origin's y is negative: the layout's empty top is cut off).
inline constexpr int CanvasWidth = TableCanvasWidth;
inline constexpr int CanvasHeight = TableCanvasHeight;
inline constexpr int LayoutWidth = 820;
inline constexpr int LayoutHeight = 700;
inline constexpr int OriginX = (CanvasWidth - LayoutWidth) / 2;
inline constexpr int OriginY = (CanvasHeight - LayoutHeight) / 2;
inline constexpr int CentreX = CanvasWidth / 2;
// Cards of a row lie 104 apart, rows 42 apart, so each row hides the bottom of the one
// above; a card shows centred above the gap between the two that cover it.
inline constexpr int HalfStep = 52;
inline constexpr int RowStep = 42;
inline constexpr int PileRowY = 11 * RowStep + OriginY;

// Index = slot 1..28; index 0 unused.
inline constexpr std::array<Place, LastTriangleSlot + 1> TrianglePlaces = [] {
  std::array<Place, LastTriangleSlot + 1> places{};
  int slot = 0;
  for (int row = 1; row <= RowCount; ++row) {
    for (int j = 1; j <= row; ++j) {
      const int x = CentreX - 2 * HalfStep * (j - row / 2) + (row % 2 ? HalfStep : 0);
      places[++slot] = {x + OriginX, RowStep * (row + 1) + OriginY};
    }
  }
  return places;
}();

inline constexpr Place StockPlace{CentreX - 3 * HalfStep + OriginX, PileRowY};
inline constexpr Place WastePlace{CentreX + HalfStep + OriginX, PileRowY};
// The silver place of a pile: 4 pixels round the card left and above, 4 and 5 right
// and below.
inline constexpr int PileBorder = 4;
inline constexpr int PileFrameWidth = 79;
inline constexpr int PileFrameHeight = 104;
// "Ziehen", 75 x 25, between the piles, in line with the apex card.
inline constexpr Place DrawButtonPlace{CentreX - HalfStep + OriginX, PileRowY + 26};
inline constexpr int DrawButtonWidth = 75;
inline constexpr int DrawButtonHeight = 25;
// The status line is centred on the canvas, not on the layout.
inline constexpr int StatusLineTop = 14 * RowStep + OriginY;
inline constexpr int StatusLineCentreX = CentreX;

}  // namespace TriangleGeometry
