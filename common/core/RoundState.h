// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>

// The counters every game shares with the window; 0 when the program starts.
struct RoundState {
  std::int32_t Score = 0;
  std::int32_t Round = 0;
  std::int32_t ElapsedSeconds = 0;
};
