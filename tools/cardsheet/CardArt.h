// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

class QPainter;

// The art inside one cell, painted in card pixels (the cell is 71 x 96 of them; a
// painter scaled by 2 paints the high-density cell). Everything stays two pixels
// clear of the cell's edges, where the outline goes afterwards.
void PaintFace(QPainter& painter, int value);
void PaintBack(QPainter& painter);
void PaintSpare(QPainter& painter);
