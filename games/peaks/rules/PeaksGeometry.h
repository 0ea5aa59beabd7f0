// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <array>

#include "TableLayout.h"

// The second game's table in one place: the slot ranges, which cards cover which, the
// order of a deal line and where everything lies on the table canvas at 1x. Plain
// constants without Qt, so that the rules, the view, the hit test and the solver read
// the same ones.
namespace PeaksGeometry {

// Slots are numbered from 1; 0 stands for no slot.
inline constexpr int FirstTopSlot = 1;  // the three peak tops, left to right
inline constexpr int LastTopSlot = 3;
inline constexpr int FirstRow2Slot = 4;
inline constexpr int FirstRow3Slot = 10;  // one continuous row under all three peaks
inline constexpr int FirstBaseSlot = 19;  // the base row, face up from the deal
inline constexpr int LastTableSlot = 28;
inline constexpr int FirstStockSlot = 29;  // the stock, face down, used from here upwards
inline constexpr int StockSize = 23;
inline constexpr int LastStockSlot = FirstStockSlot + StockSize - 1;
inline constexpr int WasteSlot = 52;  // only the waste's top card is kept
inline constexpr int LastCardSlot = 52;

constexpr bool IsTableSlot(int slot) {
  return slot >= FirstTopSlot && slot <= LastTableSlot;
}
constexpr bool IsPeakTop(int slot) {
  return slot >= FirstTopSlot && slot <= LastTopSlot;
}

using Cover = TableCover;

// Each card of rows 1 to 3 lies under its lower left and lower right neighbours. The
// peaks stand apart in rows 1 and 2 and touch from row 3 down. Listed in the order the
// uncover checks run: the base row's coverings first, then row 3's, then row 2's.
inline constexpr std::array<Cover, 18> Covers{{
    {10, 19, 20},
    {11, 20, 21},
    {12, 21, 22},
    {13, 22, 23},
    {14, 23, 24},
    {15, 24, 25},
    {16, 25, 26},
    {17, 26, 27},
    {18, 27, 28},
    {4, 10, 11},
    {5, 11, 12},
    {6, 13, 14},
    {7, 14, 15},
    {8, 16, 17},
    {9, 17, 18},
    {1, 4, 5},
    {2, 6, 7},
    {3, 8, 9},
}};

// A deal line lists the table row by row from the tops, each row left to right (the
// slots' own order), then the waste card and the stock in the order it is turned.
inline constexpr std::array<int, LastCardSlot> DealLineSlots = [] {
  std::array<int, LastCardSlot> lineSlots{};
  int index = 0;
  for (int slot = FirstTopSlot; slot <= LastTableSlot; ++slot)
    lineSlots[index++] = slot;
  lineSlots[index++] = WasteSlot;
  for (int slot = FirstStockSlot; slot <= LastStockSlot; ++slot)
    lineSlots[index++] = slot;
  return lineSlots;
}();

using Place = TablePlace;

// The canvas is the paint box; the layout frame, 860 x 700, is centred on it (halves
// rounded toward zero, so both origins are negative: the frame's edges are cut off).
inline constexpr int CanvasWidth = TableCanvasWidth;
inline constexpr int CanvasHeight = TableCanvasHeight;
inline constexpr int FrameWidth = 860;
inline constexpr int FrameHeight = 700;
inline constexpr int OriginX = (CanvasWidth - FrameWidth) / 2;
inline constexpr int OriginY = (CanvasHeight - FrameHeight) / 2;

// Index = slot 1..28; index 0 unused. Rows lie 75 apart and neighbours 80 apart, so each
// card hides the bottom 21 rows of the two it covers.
inline constexpr std::array<Place, LastTableSlot + 1> TablePlaces = [] {
  constexpr int TopX[] = {160, 400, 640};
  constexpr int Row2X[] = {120, 200, 360, 440, 600, 680};
  std::array<Place, LastTableSlot + 1> places{};
  for (int slot = FirstTopSlot; slot <= LastTableSlot; ++slot) {
    Place frame{};
    if (slot < FirstRow2Slot)
      frame = {TopX[slot - FirstTopSlot], 75};
    else if (slot < FirstRow3Slot)
      frame = {Row2X[slot - FirstRow2Slot], 150};
    else if (slot < FirstBaseSlot)
      frame = {80 + 80 * (slot - FirstRow3Slot), 225};
    else
      frame = {40 + 80 * (slot - FirstBaseSlot), 300};
    places[slot] = {frame.x + OriginX, frame.y + OriginY};
  }
  return places;
}();

// Peak by peak, each card after the ones it covers, so that lower rows lie on top.
inline constexpr std::array<int, LastTableSlot> DrawingOrder{1, 5,  4,  10, 11, 12, 19, 20, 21, 2,
                                                             7, 6,  13, 14, 15, 22, 23, 24, 3,  9,
                                                             8, 16, 17, 18, 25, 26, 27, 28};

inline constexpr Place WastePlace{480 + OriginX, 450 + OriginY};
// A 10-pixel silver border round the waste card's place.
inline constexpr int WasteFrameLeft = 470 + OriginX;
inline constexpr int WasteFrameTop = 440 + OriginY;
inline constexpr int WasteFrameWidth = 91;
inline constexpr int WasteFrameHeight = 116;

// The stock picture: one back per card left, fanned out 3 pixels apart to the right;
// the rightmost lies on top, and only it takes a press.
inline constexpr int StockLeft = 240 + OriginX;
inline constexpr int StockStep = 3;
constexpr Place StockBackPlace(int back) {
  return {StockLeft + StockStep * back, WastePlace.y};
}

// The status line is centred on the canvas, not on the frame.
inline constexpr int StatusLineTop = 600 + OriginY;
inline constexpr int StatusLineCentreX = CanvasWidth / 2;

}  // namespace PeaksGeometry
