// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "Random.h"

#include <chrono>

// Unseeded, the engine starts from its fixed default state and would repeat the same numbers in
// each run.
void ClockRandom::seedFromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::uint64_t>(now));
}

std::int32_t ClockRandom::below(std::int32_t n) {
  // Both bounds are inclusive, hence n - 1: below(52) yields 0..51, and n below 1 breaks the
  // distribution's precondition.
  return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}
