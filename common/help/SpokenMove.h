// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>

#include "DealNotation.h"

// A solver's move as a screen reader says it, with the cards' German names as the table
// speaks them: "Pik Neun und Kreuz Vier" where the notation reads "9s+4c".
QString SpokenMove(const SolverMove& move);
