// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>
#include <random>

// Source of uniform integers below n. Injectable so that tests can deal fixed tables.
class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  // 0 <= result < n, for n >= 1.
  virtual std::int32_t below(std::int32_t n) = 0;
};

// The program's generator: seeded once from the clock when the window first shows,
// then running on through every deal of the run.
class ClockRandom final : public RandomGenerator {
 public:
  void seedFromClock();
  void seed(std::uint64_t seed) { engine_.seed(seed); }
  std::int32_t below(std::int32_t n) override;

 private:
  std::mt19937_64 engine_;
};
