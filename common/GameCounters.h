// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>

// The counters every game shares with the window; 0 when the program starts.
struct GameCounters {
  std::int32_t Score = 0;
  std::int32_t Round = 0;
  std::int32_t ElapsedSeconds = 0;
};

// What the rules ask of the window and the view. The rules stay free of widgets, so
// tests drive them through a fake of this.
class RoundFlow {
 public:
  virtual ~RoundFlow() = default;
  // Compose the table now and then run the game's CheckRoundEnd, before returning.
  virtual void Repaint() = 0;
  virtual void StopClock() = 0;
  // Round += 1, Score += bonus, round message, the game's after-message extra, deal.
  virtual void StartNextRound(std::int32_t bonus) = 0;
  virtual void FinishGame() = 0;
};
