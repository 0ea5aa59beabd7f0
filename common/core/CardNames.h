// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>

#include "Card.h"

// A card's German name as a screen reader speaks it: suit, then rank ("Herz Sieben",
// "Pik König").
QString CardName(CardValue value);

// What a screen reader says for a card lying face down.
QString FaceDownCardName();
