// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <algorithm>
#include <vector>

#include "FakeRandom.h"
#include "FlowCounters.h"
#include "TableSetUp.h"
#include "TriangleRules.h"

namespace {

// The rules under the real round flow, with a fake window; round 1 of an identity deal
// (a generator of zeros).
struct Table {
  ScriptedRandom random;
  TriangleRules rules{random};
  FakeWindow window;
  RoundFlow flow{TrianglePoints, rules, window};

  Table() {
    SetRound(flow, 1);
    rules.deal();
  }
  void set(int slot, int value, SlotState state = SlotOpen) {
    EditTable(rules, [&](TriangleTableState& table) {
      table.Slots[slot].Value = value;
      table.Slots[slot].State = state;
    });
  }
  void setPassCount(int count) {
    EditTable(rules, [&](TriangleTableState& table) { table.PassCount = count; });
  }
  // A press or "Ziehen" as the table hands it on, then whatever the round's end brings.
  void press(int slot) {
    flow.afterAction(ResultOf(rules.press(slot)));
    Settle();
  }
  void draw() {
    flow.afterAction(ResultOf(rules.drawFromStock()));
    Settle();
  }
  std::int32_t score() const { return flow.counters().Score; }
  std::vector<int> pileValues() const {
    std::vector<int> values;
    for (int k = 29; k <= rules.lastSlot(); ++k)
      values.push_back(rules.slot(k).Value);
    return values;
  }
};

}  // namespace

class TriangleRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void freshDeal() {
    ClockRandom random;
    random.seed(7);
    TriangleRules rules(random);
    EditTable(rules, [](TriangleTableState& table) { table.PassCount = 2; });
    rules.deal();
    for (int k = 1; k <= 21; ++k)
      QCOMPARE(rules.slot(k).State, SlotCovered);
    for (int k = 22; k <= 52; ++k)
      QCOMPARE(rules.slot(k).State, SlotOpen);
    QCOMPARE(rules.stockTop(), 51);
    QCOMPARE(rules.lastSlot(), 52);
    QCOMPARE(rules.removalBonus(), 2);
    QCOMPARE(rules.selection().Count, 0);
    QCOMPARE(rules.selection().First, 0);
    QCOMPARE(rules.selection().Second, 0);
    QCOMPARE(rules.passCount(), 2);  // only a new game or a round change resets it
    rules.dealRound(DealKind::FirstOfRun);
    QCOMPARE(rules.passCount(), 2);
    rules.dealRound(DealKind::NextRound);
    QCOMPARE(rules.passCount(), 0);
    EditTable(rules, [](TriangleTableState& table) { table.PassCount = 2; });
    rules.dealRound(DealKind::NewGame);
    QCOMPARE(rules.passCount(), 0);
    QCOMPARE(rules.stockTop(), 51);
    std::vector<int> values;
    for (int k = 1; k <= 52; ++k)
      values.push_back(rules.slot(k).Value);
    std::sort(values.begin(), values.end());
    for (int k = 1; k <= 52; ++k)
      QCOMPARE(values[k - 1], k);
  }

  // Each card of rows 1..6 lies under the two cards of the next row that overlap it on
  // the table, and the uncover checks run from row 6 up: read from the places, not from
  // the list of coverings.
  void coverings() {
    using namespace TriangleGeometry;
    QCOMPARE(int(Covers.size()), 21);
    int previousRow = 7;
    for (const Cover& cover : Covers) {
      const Place under = TrianglePlaces[cover.covered];
      QVector<int> overlapping;
      for (int s = 1; s <= 28; ++s) {
        const Place over = TrianglePlaces[s];
        if (over.y > under.y && over.y < under.y + CardHeight &&
            std::abs(over.x - under.x) < CardWidth && over.y == under.y + RowStep)
          overlapping << s;
      }
      std::sort(overlapping.begin(), overlapping.end());
      QCOMPARE(overlapping, (QVector<int>{cover.coverA, cover.coverB}));
      int row = 1;
      while (LastSlotOfRow(row) < cover.covered)
        ++row;
      QVERIFY(row <= previousRow);
      previousRow = row;
    }
    // A few as the table shows them.
    QCOMPARE(Covers.back().covered, 1);
    QCOMPARE(Covers.back().coverA, 2);
    QCOMPARE(Covers.back().coverB, 3);
  }

  // Presses on open cards, by slot; 0 is a press that hit nothing. Values: slot 22
  // holds a 5, 23 a 9, 24 a 6 (no two of them add up to 13), 25 a king.
  void selection_data() {
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("removed");
    QTest::newRow("select one") << QList<int>{22} << 22 << 0 << 1 << QList<int>{};
    QTest::newRow("select and unselect") << QList<int>{22, 22} << 0 << 0 << 0 << QList<int>{};
    QTest::newRow("two cards") << QList<int>{22, 23} << 22 << 23 << 2 << QList<int>{};
    QTest::newRow("third card ignored") << QList<int>{22, 23, 24} << 22 << 23 << 2 << QList<int>{};
    QTest::newRow("unselect first of two")
        << QList<int>{22, 23, 22} << 0 << 23 << 1 << QList<int>{};
    QTest::newRow("free first pick is refilled")
        << QList<int>{22, 23, 22, 24} << 24 << 23 << 2 << QList<int>{};
    QTest::newRow("press on nothing") << QList<int>{22, 0} << 22 << 0 << 1 << QList<int>{};
    QTest::newRow("king alone goes at once") << QList<int>{25} << 0 << 0 << 0 << QList<int>{25};
    QTest::newRow("king with a partner stays")
        << QList<int>{22, 25} << 22 << 25 << 2 << QList<int>{};
    QTest::newRow("king goes when its partner is unselected")
        << QList<int>{22, 25, 22} << 0 << 0 << 0 << QList<int>{25};
  }
  void selection() {
    QFETCH(QList<int>, presses);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, count);
    QFETCH(QList<int>, removed);
    Table t;
    t.set(22, 5);
    t.set(23, 9);
    t.set(24, 6);
    t.set(25, 13);
    for (int hit : presses)
      t.press(hit);
    QCOMPARE(t.rules.selection().First, first);
    QCOMPARE(t.rules.selection().Second, second);
    QCOMPARE(t.rules.selection().Count, count);
    for (int slot : {22, 23, 24, 25}) {
      QCOMPARE(t.rules.slot(slot).State == SlotEmpty, removed.contains(slot));
      if (!removed.contains(slot))
        QCOMPARE(t.rules.slot(slot).Selected != 0, slot == first || slot == second);
    }
  }

  void pairs_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("removed");
    QTest::newRow("ace and queen") << 1 << 25 << true;
    QTest::newRow("2 and jack") << 15 << 50 << true;
    QTest::newRow("3 and 10") << 3 << 36 << true;
    QTest::newRow("4 and 9") << 43 << 22 << true;
    QTest::newRow("5 and 8") << 5 << 8 << true;
    QTest::newRow("6 and 7") << 19 << 46 << true;
    QTest::newRow("6 and 6") << 6 << 19 << false;
    QTest::newRow("queen and king") << 12 << 26 << false;
    QTest::newRow("ace and king") << 1 << 13 << false;
    QTest::newRow("ace and jack") << 1 << 11 << false;
  }
  void pairs() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, removed);
    Table t;
    t.set(22, a);
    t.set(24, b);
    t.press(22);
    t.press(24);
    QCOMPARE(t.rules.slot(24).State == SlotEmpty, removed);
    if (!IsKing(a))
      QCOMPARE(t.rules.slot(22).State == SlotEmpty, removed);
    QCOMPARE(t.score(), removed ? 2 : 0);
  }

  // Kings from the stock's top: no uncovering, so the score shows the bonus alone.
  void removalBonusGrows() {
    Table t;
    t.set(51, 13);
    t.set(50, 26);
    t.set(49, 39);
    const int expected[] = {2, 6, 12};
    for (int n = 0; n < 3; ++n) {
      t.press(t.rules.stockTop());
      QCOMPARE(t.score(), expected[n]);
      QCOMPARE(t.rules.removalBonus(), 4 + 2 * n);
    }
    QCOMPARE(t.rules.stockTop(), 48);
    QCOMPARE(t.rules.lastSlot(), 49);
  }

  void twoRemovalsWithUncovering() {
    Table t;
    t.set(22, 6);
    t.set(23, 7);
    t.set(24, 1);
    t.set(28, 12);
    t.press(22);
    t.press(23);
    QCOMPARE(t.score(), 12);
    QCOMPARE(t.rules.slot(16).State, SlotOpen);
    QCOMPARE(t.rules.slot(17).State, SlotCovered);
    t.press(24);
    t.press(28);
    QCOMPARE(t.score(), 12 + 24);
    QCOMPARE(t.rules.slot(17).State, SlotOpen);
    QCOMPARE(t.rules.slot(21).State, SlotCovered);  // 27 still covers it
  }

  // The pile after a deal: stock 29..51, waste 52; first draw two cards so the waste
  // holds 50..52 (top 50) and the stock 29..49.
  void removePileSlot_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("stockTop");
    QTest::addColumn<int>("lastSlot");
    QTest::addColumn<int>("newTopValue");
    QTest::newRow("stock top") << 49 << 48 << 51 << 48;
    QTest::newRow("waste top") << 50 << 49 << 51 << 51;
    QTest::newRow("middle of the waste") << 51 << 49 << 51 << 50;
    QTest::newRow("triangle slot") << 5 << 49 << 52 << 49;
  }
  void removePileSlot() {
    QFETCH(int, slot);
    QFETCH(int, stockTop);
    QFETCH(int, lastSlot);
    QFETCH(int, newTopValue);
    Table t;
    t.draw();
    t.draw();
    QCOMPARE(t.rules.stockTop(), 49);
    t.rules.removeFromPile(slot);
    QCOMPARE(t.rules.stockTop(), stockTop);
    QCOMPARE(t.rules.lastSlot(), lastSlot);
    const int top = slot == 50 || slot == 51 ? t.rules.stockTop() + 1 : t.rules.stockTop();
    QCOMPARE(t.rules.slot(top).Value, newTopValue);
    for (int k = 29; k <= t.rules.lastSlot(); ++k)
      QCOMPARE(t.rules.slot(k).State, SlotOpen);
  }

  void drawAndTurn() {
    Table t;
    t.draw();
    QCOMPARE(t.rules.stockTop(), 50);
    QCOMPARE(t.score(), -2);
    QCOMPARE(t.rules.slot(t.rules.stockTop() + 1).Value, 51);  // the drawn card tops the waste
    while (t.rules.stockTop() > 28)
      t.draw();
    QCOMPARE(t.score(), -2 * 23);
    t.draw();
    QCOMPARE(t.rules.stockTop(), 52);
    QCOMPARE(t.rules.passCount(), 1);
    QCOMPARE(t.score(), -2 * 23 - 50);
    QCOMPARE(t.rules.slot(t.rules.stockTop()).Value, 52);  // first drawn, now on top again
  }

  void turnWithBothPilesEmpty() {
    Table t;
    for (int k = 0; k < 24; ++k)
      t.rules.removeFromPile(t.rules.lastSlot());
    QCOMPARE(t.rules.stockTop(), 28);
    QCOMPARE(t.rules.lastSlot(), 28);
    t.draw();
    QCOMPARE(t.rules.passCount(), 1);
    QCOMPARE(t.score(), -50);
    QCOMPARE(t.rules.stockTop(), 28);
    QCOMPARE(t.rules.lastSlot(), 28);
  }

  // The stock runs empty, by a draw or by a removal: only in the third pass does that end
  // the round, at once.
  void emptyStock_data() {
    QTest::addColumn<int>("pass");  // passCount()
    QTest::addColumn<bool>("byRemoval");
    QTest::addColumn<int>("round");
    QTest::newRow("first pass, draw") << 0 << false << 1;
    QTest::newRow("second pass, draw") << 1 << false << 1;
    QTest::newRow("second pass, removal") << 1 << true << 1;
    QTest::newRow("third pass, draw, round 1") << 2 << false << 1;
    QTest::newRow("third pass, removal, round 1") << 2 << true << 1;
    QTest::newRow("third pass, draw, round 3") << 2 << false << 3;
    QTest::newRow("third pass, removal, round 3") << 2 << true << 3;
  }
  void emptyStock() {
    QFETCH(int, pass);
    QFETCH(bool, byRemoval);
    QFETCH(int, round);
    Table t;
    SetRound(t.flow, round);
    SetScore(t.flow, 100);
    t.setPassCount(pass);
    while (t.rules.stockTop() > 29)
      t.draw();
    QCOMPARE(t.window.ClockStops, 0);
    const int before = t.score();
    if (byRemoval) {
      t.set(29, 52);  // a king, removed at its press
      t.press(29);
    } else {
      t.draw();
    }
    QCOMPARE(t.rules.stockTop(), pass == 2 && round < 3 ? 51 : 28);
    if (pass < 2) {
      QCOMPARE(t.window.ClockStops, 0);
      QVERIFY(t.window.Messages.isEmpty());
      QVERIFY(t.window.OfferedScores.empty());
      return;
    }
    QCOMPARE(t.window.ClockStops, 1);
    const int change = byRemoval ? 2 : -2;
    if (round < 3) {
      QCOMPARE(t.window.Messages, QStringList{"Runde 2 starten"});
      QCOMPARE(t.score(), before + change);  // no 500 without a cleared triangle
      QCOMPARE(t.rules.passCount(), 0);
    } else {
      QVERIFY(t.window.Messages.isEmpty());
      QCOMPARE(t.window.OfferedScores, std::vector<int>{before + change});
    }
  }

  // Only slot 1 left, a king: removing it clears the triangle.
  void clearedTriangle_data() {
    QTest::addColumn<int>("round");
    QTest::newRow("round 1") << 1;
    QTest::newRow("round 3") << 3;
  }
  void clearedTriangle() {
    QFETCH(int, round);
    Table t;
    SetRound(t.flow, round);
    SetScore(t.flow, 40);
    EditTable(t.rules, [](TriangleTableState& table) {
      table.PassCount = 1;
      table.RemovalBonus = 8;
      for (int k = 2; k <= 28; ++k)
        table.Slots[k].State = SlotEmpty;
    });
    t.set(1, 13);
    t.press(1);
    QCOMPARE(t.window.ClockStops, 1);
    if (round == 1) {
      QCOMPARE(t.window.Messages, QStringList{"Runde 2 starten"});
      QCOMPARE(t.flow.counters().Round, 2);
      QCOMPARE(t.score(), 40 + 8 + 500);
      QCOMPARE(t.rules.removalBonus(), 2);
      QCOMPARE(t.rules.passCount(), 0);
      QCOMPARE(t.rules.slot(1).State, SlotCovered);
    } else {
      QVERIFY(t.window.Messages.isEmpty());
      QCOMPARE(t.window.OfferedScores, std::vector<int>{40 + 8});
    }
  }

  // A selected waste card is carried under the stock's top by turning the waste back
  // and then paired there: every other card keeps exactly one slot and the piles keep
  // 28 <= stockTop() <= lastSlot().
  void carriedSelectionPairs_data() {
    QTest::addColumn<QString>("partner");
    QTest::addColumn<int>("stockTop");
    QTest::addColumn<int>("lastSlot");
    QTest::newRow("stock top") << "stock" << 50 << 50;
    QTest::newRow("waste top") << "waste" << 50 << 50;
    QTest::newRow("triangle card") << "triangle" << 51 << 51;
  }
  void carriedSelectionPairs() {
    QFETCH(QString, partner);
    QFETCH(int, stockTop);
    QFETCH(int, lastSlot);
    Table t;
    for (int n = 0; n < 3; ++n)
      t.draw();
    t.set(49, 1);  // the ace, now the waste's top
    t.press(49);
    while (t.rules.stockTop() > 28)
      t.draw();
    t.draw();  // turn back: the ace lies three below the stock's top
    QCOMPARE(t.rules.stockTop(), 52);
    QVERIFY(t.rules.slot(49).Selected);
    int queenSlot = 22;
    if (partner == "stock")
      queenSlot = 52;
    if (partner == "waste") {
      t.draw();
      queenSlot = 52;
    }
    t.set(queenSlot, 12);
    std::vector<int> expected = t.pileValues();
    std::erase(expected, 1);
    std::erase(expected, 12);
    const int stockTopValue = t.rules.slot(t.rules.stockTop()).Value;
    t.press(queenSlot);
    QCOMPARE(t.rules.selection().Count, 0);
    if (partner == "triangle")
      QCOMPARE(t.rules.slot(22).State, SlotEmpty);
    QCOMPARE(t.rules.stockTop(), stockTop);
    QCOMPARE(t.rules.lastSlot(), lastSlot);
    if (partner != "stock")
      QCOMPARE(t.rules.slot(t.rules.stockTop()).Value, stockTopValue);
    std::vector<int> after = t.pileValues();
    std::sort(expected.begin(), expected.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, expected);
    for (int k = 29; k <= t.rules.lastSlot(); ++k)
      QCOMPARE(t.rules.slot(k).State, SlotOpen);
  }
};

QTEST_GUILESS_MAIN(TriangleRulesTest)
#include "tst_trianglerules.moc"
