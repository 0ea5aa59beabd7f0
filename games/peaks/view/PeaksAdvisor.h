// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include "RoundAdvisor.h"

class GameTable;

// The second game's solver for the help window, on the rules of a PeaksTable.
RoundAdvisor* MakePeaksAdvisor(GameTable& table);
