// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DealNotation.h"
#include "FakeRandom.h"
#include "RandomDeals.h"
#include "SolverHarness.h"
#include "TrianglePosition.h"
#include "TriangleRules.h"
#include "TriangleSetUp.h"
#include "TriangleSolver.h"
#include "TriangleSolving.h"

namespace {

// The sanitizer build searches many times slower: it walks a quarter of the random rounds
// and checks every tenth slow deal, which still meets every kind of position the checks
// count; the plain build takes them all.
#ifdef HALVORIN_SANITIZED
constexpr int MidRoundDeals = 15;
constexpr int SlowDealStride = 10;
#else
constexpr int MidRoundDeals = 60;
constexpr int SlowDealStride = 1;
#endif

// Checks the round's end after each action, as the round flow does, and only counts
// the ends, with whether the triangle was cleared when it came.
struct EndCounter {
  TriangleRules* rules = nullptr;
  int ends = 0;
  bool clearedAtEnd = false;

  void check() {
    const RoundStanding standing = rules->standing();
    if (IsRoundOver(standing)) {
      ++ends;
      clearedAtEnd = standing == RoundStanding::Cleared;
    }
  }
};

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> tokens;
  for (std::string token; stream >> token;)
    tokens.push_back(token);
  return tokens;
}

// The slot that a press finds for `card`, as the view's hit test would: an open triangle
// card, the stock's top or the waste's top; 0 when the card is none of them.
int PressableSlot(const TriangleRules& rules, CardValue card) {
  for (int slot = 1; slot <= 28; ++slot) {
    if (rules.slot(slot).State == SlotOpen && rules.slot(slot).Value == card)
      return slot;
  }
  if (rules.stockTop() > 28 && rules.slot(rules.stockTop()).Value == card)
    return rules.stockTop();
  if (rules.stockTop() < rules.lastSlot() && rules.slot(rules.stockTop() + 1).Value == card)
    return rules.stockTop() + 1;
  return 0;
}

bool StillDealt(const TriangleRules& rules, CardValue card) {
  for (int slot = 1; slot <= rules.lastSlot(); ++slot) {
    if (rules.slot(slot).State != SlotEmpty && rules.slot(slot).Value == card)
      return true;
  }
  return false;
}

int SelectedSlot(const TriangleRules& rules, CardValue card) {
  for (const int pick : {rules.selection().First, rules.selection().Second}) {
    if (pick != 0 && rules.slot(pick).Value == card)
      return pick;
  }
  return 0;
}

// Plays `moves` through the game's own rules from where `rules` stand; returns what went
// wrong, or an empty text when the round ended cleared with the last move and not before.
// A pair whose first card is selected already is made by pressing the second.
QString PlayThrough(TriangleRules& rules, const std::string& moves) {
  EndCounter host;
  host.rules = &rules;
  const std::vector<std::string> tokens = Tokens(moves);
  if (tokens.empty() && rules.standing() == RoundStanding::Cleared)
    return {};
  for (std::size_t n = 0; n < tokens.size(); ++n) {
    const std::string& token = tokens[n];
    const QString where =
        QStringLiteral("move %1 (%2)").arg(n + 1).arg(QString::fromStdString(token));
    if (host.ends != 0)
      return QStringLiteral("the round ended before ") + where;
    if (token == "D" || token == "R") {
      const bool stockLeft = rules.stockTop() > 28;
      if (stockLeft != (token == "D"))
        return where + QStringLiteral(": the stock does not fit this move");
      if (token == "R" && rules.passCount() >= 2)
        return where + QStringLiteral(": a third turn");
      rules.drawFromStock();
      host.check();
      continue;
    }
    if (token.starts_with('s')) {
      const auto card = ParseCard(token.substr(1));
      const int slot = card ? PressableSlot(rules, *card) : 0;
      if (slot == 0 || slot <= 28)
        return where + QStringLiteral(": no stock or waste card on top");
      if (rules.press(slot).What != TriangleOutcome::Selected)
        return where + QStringLiteral(": the card was not selected");
      host.check();
      continue;
    }
    if (token.starts_with('-')) {
      const auto card = ParseCard(token.substr(1));
      const int slot = card ? PressableSlot(rules, *card) : 0;
      if (slot == 0 || rules.slot(slot).Selected == 0)
        return where + QStringLiteral(": no selected card that can be pressed");
      rules.press(slot);
      host.check();
      if (rules.slot(slot).Selected != 0)
        return where + QStringLiteral(": the card stayed selected");
      continue;
    }
    std::vector<CardValue> cards;
    const auto plus = token.find('+');
    for (const std::string& part :
         plus == std::string::npos
             ? std::vector<std::string>{token}
             : std::vector<std::string>{token.substr(0, plus), token.substr(plus + 1)}) {
      const auto card = ParseCard(part);
      if (!card)
        return where + QStringLiteral(": not a card");
      cards.push_back(*card);
    }
    if (cards.size() == 1 && !IsKing(cards[0]))
      return where + QStringLiteral(": a single card that is no king");
    for (std::size_t c = 0; c < cards.size(); ++c) {
      // The first card of a pair may be selected already, under other pile cards too.
      if (c == 0 && cards.size() == 2 && SelectedSlot(rules, cards[0]) != 0)
        continue;
      const int slot = PressableSlot(rules, cards[c]);
      if (slot == 0)
        return where + QStringLiteral(": a card that cannot be pressed");
      rules.press(slot);
      host.check();
    }
    for (const CardValue card : cards) {
      if (StillDealt(rules, card))
        return where + QStringLiteral(": the cards stayed");
    }
    if (rules.selection().Count != 0)
      return where + QStringLiteral(": a selection stayed");
  }
  if (host.ends != 1)
    return QStringLiteral("the round did not end exactly once");
  if (!host.clearedAtEnd)
    return QStringLiteral("the round ended without a cleared triangle");
  return {};
}

// The same from the deal `dealt` in round 1.
QString Replay(const DealSlots& dealt, const std::string& moves) {
  ScriptedRandom random;
  TriangleRules rules(random);
  DealAs(rules, dealt);
  return PlayThrough(rules, moves);
}

}  // namespace

class TriangleSolverTest : public QObject {
  Q_OBJECT

 private slots:
  // Hand-made deals: 28 triangle cards from the apex, each row left to right, then the
  // waste card and the stock from its top.
  void fixtures_data() {
    QTest::addColumn<QString>("deal");
    QTest::addColumn<bool>("winnable");
    QTest::newRow("the triangle pairs off row by row from the bottom, without the piles")
        << "Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h "
           "6h As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc"
        << true;
    QTest::newRow("the apex's only free partner is the stock's last card, taken as its top")
        << "Ac Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Qs As 9h 4h 8h 5h Ks 7h "
           "6h 3h Th 2s 3s 4s 5s 6s 7s 8s 9s Ts Js 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Kc Qc"
        << true;
    // The jack over the apex pairs only with the stock's last card, and the apex only with
    // the ace drawn just before it: an empty stock in the first pass ends nothing.
    QTest::newRow("the stock runs out between the last two pairs, in the first pass")
        << "Qc Kc Jc Kd Jd 2d Jh 2h Ad Qd Js Kh 2s 9d 4d Ah Qh Td 3d 8d 5d As Qs 7d 6d Ks Th "
           "3h 3c 4c 5c 6c 7c 8c 9c Tc 4h 5h 6h 7h 8h 9h 3s 4s 5s 6s 7s 8s 9s Ts Ac 2c"
        << true;
    // Won only by leaving the king of spades in the pile to the end, where it keeps the
    // stock from running out in the third pass: a search that takes every pile king at
    // once finds no win here.
    QTest::newRow("a pile king left in the stock keeps the third pass going")
        << "4d Th Ac 9h Td 7d 8c Js Qh Kh Kc 9s 3c 9d Jd Qs 6s 3h Qd 5d 2c 4s Qc 7c 8h 6h 6c 8d "
           "9c Kd 5c Jc 2d 2h 6d 3d 5s Ts Tc 8s 2s 4c 3s 4h Ah Ad 7s As Ks 7h Jh 5h"
        << true;
    // Won only by selecting the queen of diamonds on the stock's top and keeping it
    // selected through eleven draws, until the ace of spades comes up.
    QTest::newRow("a waste card kept selected pairs under later draws")
        << "Ad 9h 7d 7s Kc Ts 4s 9s Th 6h Qc 2c 8c Ks 8s 6c 2s Js 3h Td 3c Jh 3d 7c Tc 3s 4h 5s "
           "9d Qd 8d 6s Ac 9c Jc 5h 4c 5d Jd 6d As 8h Qs 5c Ah Kh 7h Qh Kd 4d 2h 2d"
        << true;
    // Won only by selecting the queen of diamonds and keeping it selected over the second
    // turn, until the ace of hearts, which lay under it near the waste's bottom, comes up
    // as the stock's top in the third pass (deal 29,197 of seed 1).
    QTest::newRow("a waste card kept selected over a turn pairs in the next pass")
        << "5h 9s 6d Th Qc 2d 2h Ts Jh 7c 4h Tc 3h 7d Jc 5d 9d Kh 8c 3c Kc 7h Ks Ad 9h 7s 8h 2s "
           "5c 6s Js 8d Ah As Ac 2c 6c 4s 4d Qh Td 4c 5s Qs 3d Jd Kd 3s 8s 9c 6h Qd"
        << true;
    // Won only by selecting the jack of spades and keeping it selected through six draws,
    // until the two of hearts comes up as the stock's top (deal 71,381 of seed 1): a
    // search that ends the kept card's walk where its plain walk with the same gone cards
    // ends finds no win here.
    QTest::newRow("a kept card pairs beyond the end of its plain walk")
        << "6s Tc 8h 6c 3h Td Qh 2s 4h 4s 3c Ts 2d 7h Kh 7c 8c Ac 9d 7d 8s 4d 5d 5s Ah 9s Qs 3s "
           "Jh Th As Qd 9c 6d 5c Js Jd 2c 9h 7s 5h 6h Kd Ks 2h Jc 4c Ad 8d Kc Qc 3d"
        << true;
    QTest::newRow("the apex ace lies under all four queens")
        << "Ac Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Qs As 9h 4h 8h 5h Qc 7h "
           "6h 3h Th 2s 3s 4s 5s 6s 7s 8s 9s Ts Js 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Kc Ks"
        << false;
    // Row 2 holds two nines, and three fours lie under both of them.
    QTest::newRow("two nines over the apex share the one four not under them")
        << "Ad 9c 9d 2d 4c 3d 5d 4d 4h 6d 7d 8d Td Jd Qd Kd Ah 2h 3h 5h 6h 7h 8h 9h Th Jh Qh "
           "Kh As 2s 3s 5s 6s 7s 8s 9s Ts Js Qs Ks Ac 2c 3c 5c 6c 7c 8c Tc Jc Qc Kc 4s"
        << false;
  }
  void fixtures() {
    QFETCH(QString, deal);
    QFETCH(bool, winnable);
    CheckSolution<TriangleSolver>(TriangleSolving(), deal, winnable, Replay);
  }

  // Counted with bench/bench_solver (`bench_solver triangle 400 1`, `bench_solver triangle
  // 1500`) by this search. The search without cards kept selected under draws counted 256
  // and 1,021: the deals between are won only with such a card. A change of these counts
  // needs its reason.
  void winnableCounts_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("winnable");
    QTest::newRow("400 deals of seed 1") << quint64{1} << 400 << 257;
#ifndef HALVORIN_SANITIZED
    QTest::newRow("the benchmarks' 1,500 deals") << quint64{20260517} << 1500 << 1023;
#endif
  }
  void winnableCounts() {
    QFETCH(quint64, seed);
    QFETCH(int, count);
    QFETCH(int, winnable);
    QCOMPARE(CountWinnable<TriangleSolver>(TriangleSolving(), seed, count), winnable);
  }

  void randomDealsReplay() {
    constexpr int Deals = 200;
    CheckRandomSolutions<TriangleSolver>(TriangleSolving(), Deals, Replay);
  }

  // Positions met while a round of a seeded deal is played at random, selections left
  // standing and selected pile cards carried under draws included: each winning line
  // must clear the round from there. A move other than a new selection only narrows the
  // player's choices, so a position after it can be won only if the one before could.
  // The positions are searched on every core first, some taking seconds each, and the
  // same walk then checks the answers in order.
  void midRoundPositions() {
    std::vector<TrianglePosition> positions;
    const auto walk = [](auto atDeal, auto afterMove) {
      PlayRandomRounds<TriangleRules>(TriangleSolving(), 20260517, 7, MidRoundDeals, 60,
                                      RandomTriangleMove, atDeal, afterMove);
    };
    walk(
        [&](const TriangleRules& rules, const DealSlots&, int) {
          positions.push_back(TrianglePositionOf(rules));
          return true;
        },
        [&](const TriangleRules& rules, TriangleAction, int, const DealSlots&, int) {
          positions.push_back(TrianglePositionOf(rules));
          return true;
        });
    const std::vector<SolveResult> results = SolveEach<TriangleSolver>(positions);
    std::size_t next = 0;
    int won = 0;
    int lost = 0;
    int carriedWon = 0;
    bool couldWinBefore = false;
    walk(
        [&](const TriangleRules&, const DealSlots&, int) {
          couldWinBefore = results[next++].winnable;
          return true;
        },
        [&](const TriangleRules& rules, TriangleAction action, int deal, const DealSlots& dealt,
            int step) {
          return Checked([&] {
            const TrianglePosition& position = positions[next];
            const SolveResult& result = results[next++];
            const QString where =
                QStringLiteral("deal %1, step %2: %3")
                    .arg(deal)
                    .arg(step)
                    .arg(QString::fromStdString(FormatDeal(TriangleSolving(), dealt)));
            // The second walk has to meet the positions the first one met.
            const TrianglePosition now = TrianglePositionOf(rules);
            QVERIFY2(now.triangleGone == position.triangleGone && now.pile == position.pile &&
                         now.stockCount == position.stockCount && now.pass == position.pass &&
                         now.selected == position.selected,
                     qPrintable(where));
            if (action.What != TriangleOutcome::Selected)
              QVERIFY2(couldWinBefore || !result.winnable, qPrintable(where));
            couldWinBefore = result.winnable;
            if (!result.winnable) {
              QVERIFY(result.moves.empty());
              ++lost;
              return;
            }
            ++won;
            const bool carried = std::any_of(
                position.selected.begin(), position.selected.end(), [&](CardValue card) {
                  const int slot = SelectedSlot(rules, card);
                  return slot > 28 && slot != rules.stockTop() && slot != rules.stockTop() + 1;
                });
            carriedWon += carried ? 1 : 0;
            TriangleRules copy = rules;
            const QString fault = PlayThrough(copy, FormatMoves(result.moves));
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" at ") + where));
          });
        });
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(next, positions.size());
    QVERIFY(won > 0);
    QVERIFY(lost > 0);
    QVERIFY(carriedWon > 0);
  }

  // Every position on a winning line is won from there as well.
  void positionsOnAWinningLine() {
    RandomDeals deals(TriangleSolving(), 99);
    TriangleSolver solver;
    int lines = 0;
    for (int deal = 0; deal < 40; ++deal) {
      const DealSlots dealt = deals.next();
      const SolveResult whole = solver.solve(dealt);
      if (!whole.winnable)
        continue;
      ++lines;
      ScriptedRandom random;
      TriangleRules rules(random);
      DealAs(rules, dealt);
      for (std::size_t n = 0; n + 1 < whole.moves.size(); ++n) {
        QVERIFY(PlayThrough(rules, FormatMove(whole.moves[n])).contains("did not end"));
        QVERIFY2(solver.solve(TrianglePositionOf(rules)).winnable,
                 qPrintable(QStringLiteral("deal %1 after move %2").arg(deal).arg(n + 1)));
      }
    }
    QVERIFY(lines > 0);
  }

  // A queen in the triangle and the ten under the waste's top are selected. The win lets
  // the queen go and draws three cards with the ten still selected before it pairs; a king
  // drawn meanwhile, which no press could take while the selection stood, has to go then.
  // (Found by the benchmark's walk through rounds.)
  void kingsDrawnUnderASelection() {
    constexpr std::array<int, DeckSize> BySlot{41, 40, 27, 23, 3,  9,  18, 48, 10, 34, 7,  28, 39,
                                               44, 43, 38, 35, 13, 20, 21, 8,  30, 33, 15, 46, 51,
                                               4,  12, 17, 24, 29, 42, 50, 32, 5,  37, 31, 45, 11,
                                               14, 6,  2,  16, 26, 49, 22, 25, 36, 19, 47, 1,  52};
    DealSlots dealt{};
    for (int slot = 1; slot <= DeckSize; ++slot)
      dealt[slot] = static_cast<CardValue>(BySlot[slot - 1]);
    ScriptedRandom random;
    TriangleRules rules(random);
    DealAs(rules, dealt);
    EditTable(rules, [](TriangleTableState& table) {
      table.StockTop = 46;
      table.Slots[28].Selected = 1;
      table.Slots[48].Selected = 1;
      table.Picks = {28, 48, 2};
    });
    const SolveResult result = TriangleSolver().solve(TrianglePositionOf(rules));
    QVERIFY(result.winnable);
    QCOMPARE(PlayThrough(rules, FormatMoves(result.moves)), QString());
  }

  // The slowest deals of a long seeded run, each under a comment that gives its answer: a
  // search made faster must not change one of them.
  void slowDealsKeepTheirAnswers() {
    CheckSlowDealAnswers(TriangleSolving(), QFINDTESTDATA("merovan_slow_deals.txt"), SlowDealStride,
                         Replay);
  }

  // The replay itself must catch a solution that breaks a rule.
  void replayCatchesBrokenSolutions_data() {
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("fault");
    QTest::newRow("cards never pressable") << "5c+8c"
                                           << "cannot be pressed";
    QTest::newRow("a turn with stock left") << "R"
                                            << "does not fit";
    QTest::newRow("a pair that does not add up") << "9h+8h"
                                                 << "stayed";
    QTest::newRow("a card alone that is no king") << "9h"
                                                  << "no king";
    QTest::newRow("stops short of clearing") << "9h+4h"
                                             << "did not end";
    const QString draws = QStringLiteral("D ").repeated(23);
    const QString turn = QStringLiteral("D ").repeated(24);
    const QString pastTheEnd = draws + "R " + turn + "R " + turn + "9h+4h";
    QTest::newRow("plays on after the third pass ran out") << pastTheEnd << "ended before";
  }
  void replayCatchesBrokenSolutions() {
    QFETCH(QString, moves);
    QFETCH(QString, fault);
    const ParsedDeal parsed = ParseDeal(
        TriangleSolving(),
        "Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h 6h As "
        "2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc");
    QVERIFY(Replay(parsed.dealt, moves.toStdString()).contains(fault));
  }
};

QTEST_GUILESS_MAIN(TriangleSolverTest)
#include "tst_trianglesolver.moc"
