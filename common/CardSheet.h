#pragma once

#include <QImage>

// Cells of the card picture: faces of values 1..52 in cells 0..51, then these.
inline constexpr int BackCell = 52;
inline constexpr int SpareCell = 53;
inline constexpr int MaskCell = 54;
inline constexpr int WhiteCell = 55;

// The 568 x 672 picture of 8 x 7 cells that every card is drawn from, loaded once.
const QImage& CardSheet();

// Puts cell `cell` on an RGB32 picture with its top-left corner at (X, Y): per pixel
// and channel (old OR mask) AND cell, so the 12 corner pixels keep what lay below.
void DrawCard(QImage& target, int X, int Y, int cell);
