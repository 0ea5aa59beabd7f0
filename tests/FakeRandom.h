// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <deque>

#include "Random.h"

// Gives the scripted numbers in order, then 0 forever; counts every draw.
class ScriptedRandom final : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::deque<std::int32_t> script = {}) : script_(std::move(script)) {}
  std::int32_t below(std::int32_t n) override {
    ++Draws;
    LastBound = n;
    if (script_.empty())
      return 0;
    const std::int32_t r = script_.front();
    script_.pop_front();
    return r;
  }
  int Draws = 0;
  std::int32_t LastBound = 0;

 private:
  std::deque<std::int32_t> script_;
};
