// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksSolving.h"

#include "PeaksGeometry.h"
#include "PeaksRules.h"
#include "PeaksSolver.h"

namespace {

// Binds the deal line order, the dealing by the rules and the search into one constant, handed out
// by reference.
constexpr SolverGame Peaks{
    .DealLineSlots = PeaksGeometry::DealLineSlots,
    .DealRound = DealWithRules<PeaksRules>,
    .MakeSearch = MakeSearchWith<PeaksSolver>,
};

}  // namespace

const SolverGame& PeaksSolving() {
  return Peaks;
}
