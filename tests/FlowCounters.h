// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <vector>

#include "RoundFlow.h"

// Puts a game's counters where a test starts from.
inline void SetScore(RoundFlow& flow, std::int32_t score) {
  RoundState counters = flow.counters();
  counters.Score = score;
  flow.setCounters(counters);
}
inline void SetRound(RoundFlow& flow, std::int32_t round) {
  RoundState counters = flow.counters();
  counters.Round = round;
  flow.setCounters(counters);
}
inline void SetElapsedSeconds(RoundFlow& flow, std::int32_t seconds) {
  RoundState counters = flow.counters();
  counters.ElapsedSeconds = seconds;
  flow.setCounters(counters);
}

// Lets a round's end that waits for the input handler to return happen now.
inline void Settle() {
  QCoreApplication::sendPostedEvents();
}

// Stands in for the window: counts compositions and clock stops, records the round
// messages and the scores offered to the best list.
class FakeWindow final : public RoundHost {
 public:
  int Compositions = 0;
  int ClockStops = 0;
  QStringList Messages;
  std::vector<int> OfferedScores;

  void composeTable() override { ++Compositions; }
  void startClock() override {}
  void stopClock() override { ++ClockStops; }
  void showRoundMessage(const QString& text) override { Messages << text; }
  bool showBestList(std::int32_t pendingScore) override {
    OfferedScores.push_back(pendingScore);
    return false;
  }
};
