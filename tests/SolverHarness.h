// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

// What the tests of both solvers share: solve a deal and play every solution found through
// the game's own rules. Each test file brings its game's replay.

#include <QFile>
#include <QtTest>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "DealNotation.h"
#include "OrderedSolve.h"
#include "RandomDeals.h"
#include "RandomRounds.h"
#include "SolveResult.h"
#include "SolverGame.h"

// Plays `moves` through the rules from the deal; what went wrong, or empty when the round
// ended cleared with the last move and not before.
using ReplayMoves = QString (*)(const DealSlots& dealt, const std::string& moves);

// Runs `checks`, which Qt Test's checks leave at their first failure, and says whether the
// test may go on: for the steps of a walk that cannot stop it with a check of its own.
template <class Checks>
bool Checked(Checks checks) {
  checks();
  return !QTest::currentTestFailed();
}

// The deal line's answer must be `winnable`, and a solution must clear the round.
template <class Solver>
void CheckSolution(const SolverGame& game, const QString& deal, bool winnable, ReplayMoves replay) {
  const ParsedDeal parsed = ParseDeal(game, deal.toStdString());
  QVERIFY2(parsed.error.empty(), parsed.error.c_str());
  Solver solver;
  const SolveResult result = solver.solve(parsed.dealt);
  QCOMPARE(result.winnable, winnable);
  if (winnable) {
    const QString fault = replay(parsed.dealt, FormatMoves(result.moves));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  } else {
    QVERIFY(result.moves.empty());
  }
}

// Deals made by the game's own deal: every solution found must clear the round when the
// rules play it, and the mix must hold both answers.
template <class Solver>
void CheckRandomSolutions(const SolverGame& game, int count, ReplayMoves replay) {
  RandomDeals deals(game, 20260517);
  Solver solver;
  int won = 0;
  for (int n = 0; n < count; ++n) {
    const DealSlots dealt = deals.next();
    const SolveResult result = solver.solve(dealt);
    if (!result.winnable)
      continue;
    ++won;
    const QString fault = replay(dealt, FormatMoves(result.moves));
    QVERIFY2(fault.isEmpty(),
             qPrintable(QStringLiteral("deal %1: %2\n%3")
                            .arg(n)
                            .arg(fault)
                            .arg(QString::fromStdString(FormatDeal(game, dealt)))));
  }
  QVERIFY(won > 0);
  QVERIFY(won < count);
}

// Each of `positions` searched by a `Solver` of its own thread, on every core.
template <class Solver, class Position>
std::vector<SolveResult> SolveEach(const std::vector<Position>& positions) {
  std::vector<SolveResult> results(positions.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (int n = 0; n < MachineCores(); ++n) {
    threads.emplace_back([&] {
      Solver solver;
      for (std::size_t k = next++; k < positions.size(); k = next++)
        results[k] = solver.solve(positions[k]);
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  return results;
}

// A fixture file of slow deals, each deal line under a comment that gives its answer
// (", winnable," or ", not winnable,"): every `stride`-th deal must keep that answer, and
// a solution found must clear the round. The deals are searched on every core, as
// `--solve --jobs` searches them, since some take many seconds each; the answers are
// checked here, on the test's own thread.
inline void CheckSlowDealAnswers(const SolverGame& game, const QString& path, int stride,
                                 ReplayMoves replay) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
  struct Fixture {
    QString line;
    DealSlots dealt{};
    bool winnable = false;
  };
  std::vector<Fixture> fixtures;
  int deals = 0;
  QString answer;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith('#')) {
      answer = line.contains(QStringLiteral(", not winnable,")) ? QStringLiteral("not winnable")
               : line.contains(QStringLiteral(", winnable,"))   ? QStringLiteral("winnable")
                                                                : QString();
      continue;
    }
    if (line.isEmpty())
      continue;
    QVERIFY2(!answer.isEmpty(), qPrintable("a deal without its answer: " + line));
    const bool winnable = answer == QStringLiteral("winnable");
    answer.clear();
    if (deals++ % stride != stride - 1)
      continue;
    const ParsedDeal parsed = ParseDeal(game, line.toStdString());
    QVERIFY2(parsed.error.empty(), parsed.error.c_str());
    fixtures.push_back({line, parsed.dealt, winnable});
  }
  QVERIFY(!fixtures.empty());
  std::vector<SolveResult> results;
  std::size_t given = 0;
  SolveInOrder(
      game, MachineCores(),
      [&](SolveJob& job) {
        if (given == fixtures.size())
          return false;
        job.number = static_cast<std::int64_t>(given);
        job.dealt = fixtures[given++].dealt;
        return true;
      },
      [&](const SolveJob&, const SolveOutcome& outcome) {
        results.push_back(outcome.result);
        return true;
      });
  QCOMPARE(results.size(), fixtures.size());
  for (std::size_t n = 0; n < fixtures.size(); ++n) {
    const Fixture& fixture = fixtures[n];
    QVERIFY2(results[n].winnable == fixture.winnable, qPrintable(fixture.line));
    if (fixture.winnable) {
      const QString fault = replay(fixture.dealt, FormatMoves(results[n].moves));
      QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(": ") + fixture.line));
    }
  }
}

// The winnable deals among `count` made by the game's own deal from `seed`.
template <class Solver>
int CountWinnable(const SolverGame& game, std::uint64_t seed, int count) {
  RandomDeals deals(game, seed);
  Solver solver;
  int won = 0;
  for (int n = 0; n < count; ++n)
    won += solver.solve(deals.next()).winnable ? 1 : 0;
  return won;
}
