// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleSolving.h"

#include "TriangleGeometry.h"
#include "TriangleRules.h"
#include "TriangleSolver.h"

namespace {

DealSlots DealTriangleRound(RandomGenerator& random) {
  TriangleRules rules{random};
  rules.deal();
  DealSlots dealt{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    dealt[slot] = rules.Slots[slot].Value;
  return dealt;
}

class TriangleSearch final : public DealSearch {
 public:
  SolveResult solve(const DealSlots& dealt) override { return solver_.solve(dealt); }

 private:
  TriangleSolver solver_;
};

std::unique_ptr<DealSearch> MakeTriangleSearch() {
  return std::make_unique<TriangleSearch>();
}

const SolverGame Triangle{
    .DealLineSlots = TriangleGeometry::DealLineSlots,
    .DealRound = DealTriangleRound,
    .MakeSearch = MakeTriangleSearch,
};

}  // namespace

const SolverGame& TriangleSolving() {
  return Triangle;
}
