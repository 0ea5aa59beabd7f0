// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QImage>
#include <QPoint>

#include "Card.h"

// The card picture is a grid of 8 x 7 cells of CardWidth x CardHeight pixels: the faces
// of values 1..52 in cells 0..51, then the four cells below.
inline constexpr int SheetColumns = 8;
inline constexpr int SheetRows = 7;
inline constexpr int BackCell = 52;
inline constexpr int SpareCell = 53;
inline constexpr int MaskCell = 54;
inline constexpr int WhiteCell = 55;

constexpr int FaceCell(CardValue v) {
  return v - 1;
}
constexpr QPoint CellOrigin(int cell) {
  return {CardWidth * (cell % SheetColumns), CardHeight * (cell / SheetColumns)};
}

// The pixels, three in each corner of a cell, that are black in the mask and white in
// every card, so that a drawn card lets the table show through its cut corners.
inline constexpr QPoint CornerPixels[12] = {
    {0, 0},  {1, 0},  {0, 1},  {69, 0},  {70, 0},  {70, 1},
    {0, 94}, {0, 95}, {1, 95}, {70, 94}, {69, 95}, {70, 95},
};

// Starts unpacking the sheet for the screen's scale on a thread of its own, so that it
// is ready when the first table is composed, beside the building of the window.
void PrepareCardSheet();

// The 568 x 672 picture every card is drawn from, in RGB32; loaded on first use from
// the program's resources and never changed.
const QImage& CardSheet();

// The same cards at twice the size, 1136 x 1344 with cells of 142 x 192, for screens
// with two device pixels to a pixel. Its mask is the one above with every pixel a 2 x 2
// block.
const QImage& CardSheet2x();

// Puts cell `cell` on an RGB32 picture with its top-left corner at (X, Y), clipped to
// the picture. Per pixel and channel: (old OR mask) AND cell, the result of copying
// the mask with source-or-destination and then the cell with source-and-destination.
void DrawCard(QImage& target, int X, int Y, int cell);

// The same onto a picture with `scale` (1 or 2) device pixels to a pixel: (X, Y) are
// in pixels and the card covers 71 x 96 pixels from there, drawn from the sheet made
// for that scale.
void DrawCard(QImage& target, int X, int Y, int cell, int scale);
