// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// What Merovan's help window is told about a round that only a card kept selected under
// draws wins: from its deal line and from the table after the first moves, the answer, the
// next move with the place it presses, and a line that the rules play to a cleared
// triangle.
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>

#include "DealNotation.h"
#include "FakeRandom.h"
#include "RandomRounds.h"
#include "RoundAdvisor.h"
#include "TableSetUp.h"
#include "TriangleAdvisor.h"
#include "TriangleSetUp.h"
#include "TriangleSolving.h"
#include "TriangleTable.h"

namespace {

constexpr const char* KeptSelectionDeal =
    "Ad 9h 7d 7s Kc Ts 4s 9s Th 6h Qc 2c 8c Ks 8s 6c 2s Js 3h Td 3c Jh 3d 7c Tc 3s 4h 5s 9d Qd "
    "8d 6s Ac 9c Jc 5h 4c 5d Jd 6d As 8h Qs 5c Ah Kh 7h Qh Kd 4d 2h 2d";

int SlotOf(const TriangleRules& rules, CardValue card) {
  for (const int slot : PressableSlots(rules)) {
    if (rules.slot(slot).Value == card)
      return slot;
  }
  return 0;
}

bool Selected(const TriangleRules& rules, CardValue card) {
  for (const int pick : {rules.selection().First, rules.selection().Second}) {
    if (pick != 0 && rules.slot(pick).Value == card)
      return true;
  }
  return false;
}

// Presses what each move presses; false at the first move that cannot be made so.
bool Play(TriangleRules& rules, const std::string& moves) {
  std::istringstream tokens(moves);
  for (std::string move; tokens >> move;) {
    if (IsRoundOver(rules.standing()))
      return false;
    if (move == "D" || move == "R") {
      if ((move == "D") != (rules.stockTop() > TriangleGeometry::LastTriangleSlot))
        return false;
      rules.drawFromStock();
      continue;
    }
    const bool keep = move.front() == 's';
    const std::string cards = keep ? move.substr(1) : move;
    const auto plus = cards.find('+');
    for (const std::string& part :
         plus == std::string::npos
             ? std::vector<std::string>{cards}
             : std::vector<std::string>{cards.substr(0, plus), cards.substr(plus + 1)}) {
      const auto card = ParseCard(part);
      if (!card)
        return false;
      if (plus != std::string::npos && part == cards.substr(0, plus) && Selected(rules, *card))
        continue;
      const int slot = SlotOf(rules, *card);
      if (slot == 0)
        return false;
      rules.press(slot);
    }
    if (keep != (rules.selection().Count != 0))
      return false;
  }
  return true;
}

}  // namespace

class TriangleAdviceTest : public QObject {
  Q_OBJECT

 private slots:
  void keptSelectionWins_data() {
    QTest::addColumn<QString>("firstMoves");
    QTest::addColumn<QString>("nextMove");  // empty: any
    QTest::newRow("from the deal") << QString() << QString();
    QTest::newRow("after the first four moves") << "4h+9d 3s+Tc Td+3h Ks" << QString();
    QTest::newRow("where the two of diamonds is kept selected")
        << "3s+Tc 4h+9d Td+3h Ks D 5s+8d D D D D D D D D 7c+6d D D D D D Kh D D D D Js+2h"
        << "s2d";
  }
  void keptSelectionWins() {
    QFETCH(QString, firstMoves);
    QFETCH(QString, nextMove);
    ScriptedRandom random;
    QWidget panel;
    auto* table = new TriangleTable(random, &panel);
    const ParsedDeal parsed = ParseDeal(TriangleSolving(), KeptSelectionDeal);
    QVERIFY(parsed.error.empty());
    DealAs(table->rules(), parsed.dealt);
    QVERIFY(Play(table->rules(), firstMoves.toStdString()));
    const std::unique_ptr<RoundAdvisor> advisor(MakeTriangleAdvisor(*table));
    const std::atomic<bool> cancel{false};
    const HelpAnswer fromDeal = advisor->searchOfDeal(parsed.dealt)(cancel);
    const HelpAnswer now = advisor->searchOfTable()(cancel);
    QVERIFY(fromDeal.winnable);
    QVERIFY(now.winnable);
    QVERIFY(!now.cancelled);
    if (!nextMove.isEmpty())
      QCOMPARE(now.nextMove, nextMove);
    QCOMPARE(now.nextMove, now.line.section(' ', 0, 0));
    // A kept selection is marked on the pile it is pressed on, like any other press.
    if (now.nextMove.startsWith('s')) {
      const int slot = SlotOf(table->rules(), *ParseCard(now.nextMove.mid(1).toStdString()));
      QCOMPARE(now.nextSpot, slot == table->rules().stockTop() ? StockSpotId : WasteSpotId);
    }
    TriangleRules rules = table->rules();
    QVERIFY(Play(rules, now.line.toStdString()));
    QCOMPARE(rules.standing(), RoundStanding::Cleared);
  }
};

QTEST_MAIN(TriangleAdviceTest)
#include "tst_triangleadvice.moc"
