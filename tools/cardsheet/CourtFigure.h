// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include "Shapes.h"

class QPainter;

// The framed, double-ended figure of a jack (11), queen (12) or king (13).
void PaintCourtFigure(QPainter& painter, int rank, Suit suit);
