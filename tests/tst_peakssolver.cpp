// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DealNotation.h"
#include "FakeRandom.h"
#include "PeaksPosition.h"
#include "PeaksRules.h"
#include "PeaksSetUp.h"
#include "PeaksSolver.h"
#include "PeaksSolving.h"
#include "RandomDeals.h"
#include "SolverHarness.h"

namespace {

// The sanitizer build searches many times slower: it checks every tenth slow deal.
#ifdef HALVORIN_SANITIZED
constexpr int SlowDealStride = 10;
#else
constexpr int SlowDealStride = 1;
#endif

// Checks the round's end after each play and draw, as the round flow does, and only
// counts the ends, with whether the three peak tops had gone when it came.
struct EndCounter {
  PeaksRules* rules = nullptr;
  int roundEnds = 0;
  bool clearedAtEnd = false;

  void check() {
    if (!IsRoundOver(rules->standing()))
      return;
    ++roundEnds;
    clearedAtEnd = rules->slot(1).State == SlotEmpty && rules->slot(2).State == SlotEmpty &&
                   rules->slot(3).State == SlotEmpty;
  }
};

// Plays `moves` through the game's own rules from where `rules` stand; returns what went
// wrong, or an empty text when the round ended cleared with the last move and not before.
QString PlayThrough(PeaksRules& rules, const std::string& moves) {
  EndCounter host;
  host.rules = &rules;
  std::istringstream stream(moves);
  int n = 0;
  for (std::string token; stream >> token;) {
    const QString where =
        QStringLiteral("move %1 (%2)").arg(++n).arg(QString::fromStdString(token));
    if (host.roundEnds != 0)
      return QStringLiteral("the round ended before ") + where;
    if (token == "D") {
      if (rules.stockCount() < 1)
        return where + QStringLiteral(": the stock is empty");
      rules.drawFromStock();
      host.check();
      continue;
    }
    const auto card = ParseCard(token);
    if (!card)
      return where + QStringLiteral(": not a card");
    int slot = 0;
    for (int s = 1; s <= 28; ++s) {
      if (rules.slot(s).State == SlotOpen && rules.slot(s).Value == *card)
        slot = s;
    }
    if (slot == 0)
      return where + QStringLiteral(": not an open table card");
    if (!rules.fitsWaste(slot))
      return where + QStringLiteral(": does not fit the waste");
    rules.playToWaste(slot);
    host.check();
  }
  if (host.roundEnds != 1)
    return QStringLiteral("the round did not end exactly once");
  if (!host.clearedAtEnd)
    return QStringLiteral("the round ended without a cleared table");
  return {};
}

// The same from the deal `dealt` in round 1.
QString Replay(const DealSlots& dealt, const std::string& moves) {
  ScriptedRandom random;
  PeaksRules rules(random);
  DealAs(rules, dealt);
  return PlayThrough(rules, moves);
}

}  // namespace

class PeaksSolverTest : public QObject {
  Q_OBJECT

 private slots:
  // Hand-made deals: the 28 table cards row by row from the peak tops, each row left to
  // right, then the waste card and the stock in the order it is turned.
  void fixtures_data() {
    QTest::addColumn<QString>("deal");
    QTest::addColumn<bool>("winnable");
    // The base row first, then row 3, row 2 and the tops, each card one rank up.
    QTest::newRow("one run from the waste card over the whole table, king to ace included")
        << "Qs Ks As 6h 7h 8h 9h Th Jh Td Jd Qh Kh Ah 2h 3h 4h 5h Kd Ad 2d 3d 4d 5d 6d 7d 8d "
           "9d Qd Ac 2s 2c 3s 3c 4s 4c 5s 5c 6s 6c 7s 7c 8s 8c 9s 9c Ts Tc Js Jc Qc Kc"
        << true;
    QTest::newRow("the waste card fits nothing, the first stock card starts the run")
        << "5s 6s 7s Qh Kh Ah 2h 3h 4s 3d 4h 5h 6h 7h 8h 9h Th Jh 6d 7d 8d 9d Td Jd Qd Kd Ad "
           "2d 4d 5d As Ac 2s 2c 3s 3c 4c 5c 6c 7c 8s 8c 9s 9c Ts Tc Js Jc Qs Qc Ks Kc"
        << true;
    // Only base cards are open at first: sixes, sevens and eights; the waste and the stock
    // hold aces, 2s, 3s, 4s, tens and jacks.
    QTest::newRow("no base card is a neighbour of the waste card or of any stock card")
        << "5d 9d Qd Kd 5h 9h Qh Kh 5s 8s 9s Qs Ks 5c 8c 9c Qc Kc 6d 6h 6s 6c 7d 7h 7s 7c 8d "
           "8h Ad Ah As Ac 2d 2h 2s 2c 3d 3h 3s 3c 4d 4h 4s 4c Td Th Ts Tc Jd Jh Js Jc"
        << false;
  }
  void fixtures() {
    QFETCH(QString, deal);
    QFETCH(bool, winnable);
    CheckSolution<PeaksSolver>(PeaksSolving(), deal, winnable, Replay);
  }

  // Counted with bench/bench_solver (`bench_solver peaks 2000 1`, `bench_solver peaks
  // 1500`) by this search. A change of these counts needs its reason.
  void winnableCounts_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("winnable");
    QTest::newRow("2,000 deals of seed 1") << quint64{1} << 2000 << 1930;
    QTest::newRow("the benchmarks' 1,500 deals") << quint64{20260517} << 1500 << 1456;
  }
  void winnableCounts() {
    QFETCH(quint64, seed);
    QFETCH(int, count);
    QFETCH(int, winnable);
    QCOMPARE(CountWinnable<PeaksSolver>(PeaksSolving(), seed, count), winnable);
  }

  void randomDealsReplay() { CheckRandomSolutions<PeaksSolver>(PeaksSolving(), 400, Replay); }

  // Positions met while a round of a seeded deal is played at random: each winning line
  // must clear the round from there, and since every move only narrows the choices, a
  // position after it can be won only if the one before could.
  void midRoundPositions() {
    PeaksSolver solver;
    int won = 0;
    int lost = 0;
    bool couldWinBefore = false;
    PlayRandomRounds<PeaksRules>(
        PeaksSolving(), 20260517, 11, 80, std::numeric_limits<int>::max(), RandomPeaksMove,
        [&](const PeaksRules& rules, const DealSlots&, int) {
          couldWinBefore = solver.solve(PeaksPositionOf(rules)).winnable;
          return true;
        },
        [&](const PeaksRules& rules, std::int32_t, int deal, const DealSlots& dealt, int) {
          return Checked([&] {
            const SolveResult result = solver.solve(PeaksPositionOf(rules));
            const QString where =
                QStringLiteral("deal %1: %2")
                    .arg(deal)
                    .arg(QString::fromStdString(FormatDeal(PeaksSolving(), dealt)));
            QVERIFY2(couldWinBefore || !result.winnable, qPrintable(where));
            couldWinBefore = result.winnable;
            if (!result.winnable) {
              ++lost;
              return;
            }
            ++won;
            PeaksRules copy = rules;
            const QString fault = PlayThrough(copy, FormatMoves(result.moves));
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" at ") + where));
          });
        });
    if (QTest::currentTestFailed())
      return;
    QVERIFY(won > 0);
    QVERIFY(lost > 0);
  }

  // Every position on a winning line is won from there as well.
  void positionsOnAWinningLine() {
    RandomDeals deals(PeaksSolving(), 99);
    PeaksSolver solver;
    int lines = 0;
    for (int deal = 0; deal < 30; ++deal) {
      const DealSlots dealt = deals.next();
      const SolveResult whole = solver.solve(dealt);
      if (!whole.winnable)
        continue;
      ++lines;
      ScriptedRandom random;
      PeaksRules rules = RulesDealtAs<PeaksRules>(random, dealt);
      for (std::size_t n = 0; n + 1 < whole.moves.size(); ++n) {
        QVERIFY(PlayThrough(rules, FormatMove(whole.moves[n])).contains("did not end"));
        QVERIFY2(solver.solve(PeaksPositionOf(rules)).winnable,
                 qPrintable(QStringLiteral("deal %1 after move %2").arg(deal).arg(n + 1)));
      }
    }
    QVERIFY(lines > 0);
  }

  // The slowest deals of a long seeded run, each under a comment that gives its answer: a
  // search made faster must not change one of them.
  void slowDealsKeepTheirAnswers() {
    CheckSlowDealAnswers(PeaksSolving(), QFINDTESTDATA("halvorin_slow_deals.txt"), SlowDealStride,
                         Replay);
  }

  // The replay itself must catch a solution that breaks a rule.
  void replayCatchesBrokenSolutions_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("fault");
    QTest::newRow("a face-down card") << "Qs"
                                      << "not an open table card";
    QTest::newRow("a card that is no neighbour") << "Ad"
                                                 << "does not fit";
    QTest::newRow("stops short of clearing") << "Kd"
                                             << "did not end";
    QTest::newRow("draws on an empty stock")
        << QStringLiteral("D ").repeated(24) << "stock is empty";
  }
  void replayCatchesBrokenSolutions() {
    QFETCH(QString, moves);
    QFETCH(QString, fault);
    const ParsedDeal parsed = ParseDeal(
        PeaksSolving(),
        "Qs Ks As 6h 7h 8h 9h Th Jh Td Jd Qh Kh Ah 2h 3h 4h 5h Kd Ad 2d 3d 4d 5d 6d 7d 8d 9d Qd "
        "Ac 2s 2c 3s 3c 4s 4c 5s 5c 6s 6c 7s 7c 8s 8c 9s 9c Ts Tc Js Jc Qc Kc");
    QVERIFY(Replay(parsed.dealt, moves.toStdString()).contains(fault));
  }
};

QTEST_GUILESS_MAIN(PeaksSolverTest)
#include "tst_peakssolver.moc"
