// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QImage>

#include "CardSheetGrid.h"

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
