// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksSolving.h"

#include "PeaksGeometry.h"
#include "PeaksRules.h"
#include "PeaksSolver.h"

namespace {

DealSlots DealPeaksRound(RandomGenerator& random) {
  PeaksRules rules{random};
  rules.deal();
  DealSlots dealt{};
  for (int slot = 1; slot <= DeckSize; ++slot)
    dealt[slot] = rules.Slots[slot].Value;
  return dealt;
}

class PeaksSearch final : public DealSearch {
 public:
  SolveResult solve(const DealSlots& dealt) override { return solver_.solve(dealt); }

 private:
  PeaksSolver solver_;
};

std::unique_ptr<DealSearch> MakePeaksSearch() {
  return std::make_unique<PeaksSearch>();
}

const SolverGame Peaks{
    .DealLineSlots = PeaksGeometry::DealLineSlots,
    .DealRound = DealPeaksRound,
    .MakeSearch = MakePeaksSearch,
};

}  // namespace

const SolverGame& PeaksSolving() {
  return Peaks;
}
