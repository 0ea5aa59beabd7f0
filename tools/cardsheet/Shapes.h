// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPainterPath>

enum class Suit { Diamonds, Hearts, Spades, Clubs };

// A suit symbol one unit high, centred on (0, 0), point or stem downwards.
QPainterPath SuitShape(Suit suit);

// The index glyph of a rank (1 ace .. 13 king; the court ranks are written B, D, K),
// filled, in card pixels, with its top-left corner at (0, 0) and RankHeight high.
// Stems lie on whole pixels so the small corner index stays sharp.
inline constexpr double RankHeight = 10;
QPainterPath RankShape(int rank);
double RankWidth(int rank);
