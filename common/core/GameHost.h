// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>

// What the rules ask of the window and the view. The rules stay free of widgets, so
// tests drive them through a fake of this.
class GameHost {
 public:
  virtual ~GameHost() = default;
  // Compose the table now and then run the game's checkRoundEnd, before returning.
  virtual void refresh() = 0;
  virtual void stopClock() = 0;
  // Round += 1, Score += bonus, round message, the game's after-message extra, deal.
  virtual void startNextRound(std::int32_t bonus) = 0;
  virtual void finishGame() = 0;
};
