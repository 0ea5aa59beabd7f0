// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksAdvisor.h"
#include "PeaksSolving.h"
#include "PeaksTable.h"

namespace {

// Gathers what sets this game apart into one constant GameInfo: its texts, score storage names,
// points and the functions that make its table, solving and advisor.
constexpr const char* RulesText[] = {
    "Durch Anklicken der ",
    "offenen Karten sind so ",
    "viel wie möglich Karten ",
    "auf den Stapel zu ",
    "legen.",
    "Abgelegt werden ",
    "können Karten, deren ",
    "Wert eins höher oder ",
    "eins niedriger als der ",
    "Stapelwert sind.",
    "",
    "Gespielt werden ",
    "jeweils 3 Runden.",
};

GameTable* MakePeaksTable(RandomGenerator& random, QWidget* innerPanel) {
  return new PeaksTable(random, innerPanel);
}

// MakePeaksAdvisor casts the GameTable it is given to PeaksTable without a check, so MakeTable
// must go on making that type.
constexpr GameInfo Peaks{
    .ProgramName = "phlvr",
    .Title = "Halvorin",
    .ScoreFileName = "hlvr.ini",
    .ScoreSection = "Halvorin",
    .TableName = "peaksTable",
    .RulesText = RulesText,
    .Points = PeaksPoints,
    .MakeTable = MakePeaksTable,
    .Solving = PeaksSolving,
    .MakeAdvisor = MakePeaksAdvisor,
};

}  // namespace

const GameInfo& PeaksGame() {
  return Peaks;
}
