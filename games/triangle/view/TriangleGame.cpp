// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleAdvisor.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

// Describes the triangle game as one constant record: its titles, score storage and rules text,
// with functions that make the table and its advisor.
constexpr const char* RulesText[] = {
    "Durch Anklicken der ",
    "offenen Karten sind ",
    "Paare zu bilden, deren ",
    "Summe 13 ist.",
    "(As=1, ..., B=11, D=12, ",
    "K=13)",
    "",
    "Gespielt werden ",
    "jeweils 3 Runden.",
};

GameTable* MakeTriangleTable(RandomGenerator& random, QWidget* innerPanel) {
  return new TriangleTable(random, innerPanel);
}

// MakeTriangleAdvisor casts the table it is given to TriangleTable unchecked, so MakeTable and
// MakeAdvisor have to change together.
constexpr GameInfo Triangle{
    .ProgramName = "pmrv",
    .Title = "Merovan",
    .ScoreFileName = "mrv.ini",
    .ScoreSection = "Merovan",
    .TableName = "triangleTable",
    .RulesText = RulesText,
    .Points = TrianglePoints,
    .MakeTable = MakeTriangleTable,
    .Solving = TriangleSolving,
    .MakeAdvisor = MakeTriangleAdvisor,
};

}  // namespace

const GameInfo& TriangleGame() {
  return Triangle;
}
