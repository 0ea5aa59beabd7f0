// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleSolving.h"

#include "TriangleGeometry.h"
#include "TriangleRules.h"
#include "TriangleSolver.h"

namespace {

// Bundles the triangle's deal-line slots, its dealing by the rules and its search into one
// constant record, which callers get by reference.
constexpr SolverGame Triangle{
    .DealLineSlots = TriangleGeometry::DealLineSlots,
    .DealRound = DealWithRules<TriangleRules>,
    .MakeSearch = MakeSearchWith<TriangleSolver>,
};

}  // namespace

const SolverGame& TriangleSolving() {
  return Triangle;
}
