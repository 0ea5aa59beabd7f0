// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <array>
#include <vector>

#include "Card.h"
#include "FakeRandom.h"
#include "Shuffle.h"

// Checks the card arithmetic, the hit test, the shuffle and the clock-seeded random source. Qt
// Test pairs a slot with the slot of the same name ending in _data and runs it once per row,
// fetching columns by name. The shuffle tests fill slots 1 to 52 of a 53-slot table and leave slot
// 0 alone. ScriptedRandom makes the draws predictable there, while ClockRandom is tested for its
// range, spread and seeding.
class CardsTest : public QObject {
  Q_OBJECT

 private slots:
  void rankAndMod13_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("mod13");
    QTest::newRow("ace of diamonds") << 1 << 1 << 1;
    QTest::newRow("queen of diamonds") << 12 << 12 << 12;
    // Rank and mod13 part ways only at kings: 13, 26, 39 and 52 leave remainder 0 but have rank
    // 13.
    QTest::newRow("king of diamonds") << 13 << 13 << 0;
    QTest::newRow("ace of hearts") << 14 << 1 << 1;
    QTest::newRow("king of hearts") << 26 << 13 << 0;
    QTest::newRow("ace of spades") << 27 << 1 << 1;
    QTest::newRow("king of spades") << 39 << 13 << 0;
    QTest::newRow("ace of clubs") << 40 << 1 << 1;
    QTest::newRow("jack of clubs") << 50 << 11 << 11;
    QTest::newRow("king of clubs") << 52 << 13 << 0;
  }
  void rankAndMod13() {
    QFETCH(int, value);
    QFETCH(int, rank);
    QFETCH(int, mod13);
    QCOMPARE(CardRank(value), rank);
    QCOMPARE(CardMod13(value), mod13);
    QCOMPARE(IsKing(value), rank == 13);
  }

  void cardHit_data() {
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::addColumn<bool>("hit");
    // A card drawn at (100, 50).
    QTest::newRow("left column") << 100 << 60 << false;
    QTest::newRow("top row") << 120 << 50 << false;
    QTest::newRow("first inner pixel") << 101 << 51 << true;
    // The hit range is lopsided: X runs from 101 to 171 and Y from 51 to 145, so the left column
    // and top row miss.
    QTest::newRow("column right of the card") << 171 << 60 << true;
    QTest::newRow("bottom row") << 120 << 145 << true;
    QTest::newRow("two columns right") << 172 << 60 << false;
    QTest::newRow("below the card") << 120 << 146 << false;
    QTest::newRow("far left, negative") << -5 << 60 << false;
  }
  void cardHit() {
    QFETCH(int, X);
    QFETCH(int, Y);
    QFETCH(bool, hit);
    QCOMPARE(CardHit(100, 50, X, Y), hit);
  }

  void shuffleWithZeroKeepsOrder() {
    std::array<CardSlot, 53> table{};
    for (int k = 1; k <= 52; ++k)
      table[k].Value = k;
    ScriptedRandom zero;
    ShuffleSlots(table, zero);
    // Two draws per swap make 400 swaps; with both draws 0, slot 1 swaps with itself.
    QCOMPARE(zero.Draws, 800);
    QCOMPARE(zero.LastBound, 52);
    for (int k = 1; k <= 52; ++k)
      QCOMPARE(table[k].Value, k);
  }

  // Two program runs seed at different moments and deal different tables.
  void clockSeedsDiffer() {
    auto deal = [] {
      ClockRandom random;
      random.seedFromClock();
      std::array<CardSlot, 53> table{};
      for (int k = 1; k <= 52; ++k)
        table[k].Value = k;
      ShuffleSlots(table, random);
      std::vector<int> values;
      for (int k = 1; k <= 52; ++k)
        values.push_back(table[k].Value);
      return values;
    };
    const auto first = deal();
    // Lets the clock move on, since equal seeds could deal equal tables.
    QTest::qSleep(2);
    QVERIFY(deal() != first);
  }

  void randomStaysBelowBound() {
    ClockRandom random;
    // A fixed seed keeps the counts below repeatable.
    random.seed(1);
    std::array<int, 52> seen{};
    for (int n = 0; n < 52 * 200; ++n) {
      const int r = random.below(52);
      // A failed QVERIFY returns at once, so a bad value never indexes the array.
      QVERIFY(r >= 0 && r < 52);
      ++seen[r];
    }
    // Uniform enough that every value turns up; 200 expected each.
    for (int count : seen)
      QVERIFY(count > 100);
  }

  // i is drawn before j, and the swaps happen in the order drawn: (1,2) then (2,3)
  // moves value 1 to slot 3; the reverse order would leave it in slot 2.
  void shuffleSwapsInDrawOrder() {
    std::array<CardSlot, 53> table{};
    for (int k = 1; k <= 52; ++k) {
      table[k].Value = k;
      // The slots swapped below differ in state, so moving whole slots would show.
      table[k].State = SlotState(k % 3);
    }
    // Draws are one less than slot numbers: 51, 49 swaps slots 52 and 50.
    ScriptedRandom script({0, 1, 1, 2, 51, 49});
    ShuffleSlots(table, script);
    QCOMPARE(table[1].Value, 2);
    QCOMPARE(table[2].Value, 3);
    QCOMPARE(table[3].Value, 1);
    QCOMPARE(table[52].Value, 50);
    QCOMPARE(table[50].Value, 52);
    for (int k = 1; k <= 52; ++k)
      QCOMPARE(table[k].State, SlotState(k % 3));  // only values move
  }
};

// No application object is created; these tests need no event loop.
QTEST_APPLESS_MAIN(CardsTest)
#include "tst_cards.moc"
