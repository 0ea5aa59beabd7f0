// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPoint>

#include "Card.h"

// The card picture is a grid of 8 x 7 cells of CardWidth x CardHeight pixels: the faces
// of values 1..52 in cells 0..51, then the four cells below. Its maker and the icon
// maker draw to this grid without the widgets that show the picture.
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
