// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <algorithm>
#include <vector>

#include "FakeRandom.h"
#include "FlowCounters.h"
#include "PeaksRules.h"
#include "TableSetUp.h"

namespace {

// The rules under the real round flow, with a fake window.
struct Table {
  // Members are built in declaration order, and the rules are handed the generator and the flow is
  // handed the rules and the window, so these four must keep this order.
  ScriptedRandom random;
  PeaksRules rules{random};
  FakeWindow window;
  RoundFlow flow{PeaksPoints, rules, window};
  std::int32_t points = 0;  // what the plays below earned

  // Without a script the generator gives zeros, so slot k holds value k: the base row
  // runs 6, 7, 8, 9, 10, J, Q, K (26), A (27), 2 (28) and the waste is the king 52.
  explicit Table(std::deque<std::int32_t> script = {}) : random(std::move(script)) {
    SetRound(flow, 1);
    rules.deal();
  }
  void empty(std::initializer_list<int> numbers) {
    // Edits the slots behind the rules' back: no points are added and no covered card turns up.
    // That happens with the next play or an explicit uncoverFreedCards().
    EditTable(rules, [&](PeaksTableState& table) {
      for (int s : numbers)
        table.Slots[s].State = SlotEmpty;
    });
  }
  void open(int slot) {
    // Changes the state alone. The cards covering the slot stay unless a test empties them too.
    EditTable(rules, [&](PeaksTableState& table) { table.Slots[slot].State = SlotOpen; });
  }
  void setStockCount(int count) {
    // Moves no card, but the count also decides which card comes next: a draw takes slot 52 -
    // count, so 23 means slot 29 and 1 means slot 51.
    EditTable(rules, [&](PeaksTableState& table) { table.StockCount = count; });
  }
  // Goes straight to playToWaste(), which does not ask whether the card fits. Tests rely on that,
  // for instance when they put the seven in slot 20 on the king.
  void play(int slot) { points += rules.playToWaste(slot); }
  void draw() { points += rules.drawFromStock(); }
};

}  // namespace

// Lets a RoundStanding travel through the data table of roundEnd(). The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RoundStanding)

class PeaksRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void freshDeal() {
    ClockRandom random;
    random.seed(11);
    PeaksRules rules(random);
    rules.dealRound(DealKind::FirstOfRun);
    // A round's leftovers must not survive the next deal.
    const std::int32_t points = rules.playToWaste(19) + rules.drawFromStock();
    // A third leftover besides the emptied slot 19 and the shortened stock: an upper card lying
    // open although its coverers are still there.
    EditTable(rules, [](PeaksTableState& table) { table.Slots[5].State = SlotOpen; });
    rules.dealRound(DealKind::NextRound);

    QCOMPARE(rules.stockCount(), 23);
    // Sorted, the 52 values must read 1 to 52, which proves that the shuffle neither lost nor
    // doubled a card.
    std::vector<int> values;
    for (int s = 1; s <= 52; ++s)
      values.push_back(rules.slot(s).Value);
    std::sort(values.begin(), values.end());
    for (int v = 1; v <= 52; ++v)
      QCOMPARE(values[v - 1], v);
    int open = 0, faceDown = 0;
    for (int s = 1; s <= 52; ++s) {
      // Open after a deal are the base row, 19 to 28, and the waste, 52. The upper rows, 1 to 18,
      // and the stock, 29 to 51, lie face down.
      const SlotState expected = (s >= 19 && s <= 28) || s == 52 ? SlotOpen : SlotFaceDown;
      QCOMPARE(rules.slot(s).State, expected);
      (expected == SlotOpen ? open : faceDown) += 1;
    }
    QCOMPARE(open, 11);
    QCOMPARE(faceDown, 18 + 23);
    // The play earns 10 and the draw costs 2, whichever call runs first. Emptying slot 19 frees
    // nothing, because 20 still covers slot 10.
    QCOMPARE(points, 10 - 2);  // only what the leftovers round earned
  }

  // The generator's answers are used in pairs, each pair swapping two slots. Answers count from 0
  // and slots from 1, so 18 and 51 swap slots 19 and 52.
  void dealShuffles_data() {
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<QList<int>>("slotValuePairs");
    QTest::newRow("zeros keep the order") << QList<int>{} << QList<int>{1, 1, 19, 19, 52, 52};
    QTest::newRow("base card and waste") << QList<int>{18, 51} << QList<int>{19, 52, 52, 19};
    QTest::newRow("top and stock card") << QList<int>{0, 40} << QList<int>{1, 41, 41, 1};
    // Swaps act on the result of earlier ones. The first puts 41 in slot 1 and 1 in slot 41; the
    // second swaps slots 41 and 28, so 28 lands in slot 41 and 1 in slot 28.
    QTest::newRow("second pair on the first")
        << QList<int>{0, 40, 40, 27} << QList<int>{1, 41, 41, 28, 28, 1};
  }
  void dealShuffles() {
    QFETCH(QList<int>, script);
    QFETCH(QList<int>, slotValuePairs);
    Table t(std::deque<std::int32_t>(script.begin(), script.end()));
    // The list is flat: a slot, then the value expected in it.
    for (int n = 0; n < slotValuePairs.size(); n += 2)
      QCOMPARE(t.rules.slot(slotValuePairs[n]).Value, slotValuePairs[n + 1]);
    // A deal makes 400 swaps of two answers each, however short the script is. Once it runs out,
    // the zeros swap slot 1 with itself and change nothing.
    QCOMPARE(t.random.Draws, 800);
    QCOMPARE(t.random.LastBound, 52);
  }

  // Values run through the suits in blocks of 13, so the rank is (value - 1) % 13 + 1: 26 is a
  // king, 27 an ace and 15 a two. Suits do not matter, and king and ace are neighbours.
  void isNeighbour_data() {
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("w");
    QTest::addColumn<bool>("neighbours");
    QTest::newRow("king takes ace") << 13 << 1 << true;
    QTest::newRow("ace takes king") << 1 << 13 << true;
    QTest::newRow("king of clubs, ace of diamonds") << 52 << 1 << true;
    QTest::newRow("ace of clubs, king of diamonds") << 40 << 13 << true;
    QTest::newRow("king takes queen") << 26 << 12 << true;
    QTest::newRow("ace takes two") << 27 << 15 << true;
    QTest::newRow("pip cards across suits") << 7 << 47 << true;
    QTest::newRow("same card") << 5 << 5 << false;
    QTest::newRow("same rank, other suit") << 5 << 18 << false;
    QTest::newRow("two kings") << 13 << 52 << false;
    QTest::newRow("two aces") << 1 << 40 << false;
    QTest::newRow("two apart") << 1 << 3 << false;
    QTest::newRow("king and two") << 13 << 2 << false;
    // The values 12 and 14 are close, but the ranks are 12 and 1. The step over the king must not
    // count as one.
    QTest::newRow("queen and ace") << 12 << 14 << false;
    QTest::newRow("six apart") << 4 << 10 << false;
  }
  void isNeighbour() {
    QFETCH(int, v);
    QFETCH(int, w);
    QFETCH(bool, neighbours);
    QCOMPARE(IsNeighbour(v, w), neighbours);
    // The relation must hold both ways round, since either card may be the one on the waste.
    QCOMPARE(IsNeighbour(w, v), neighbours);
  }

  // Every covered slot turns up once both its coverers are gone, and not before.
  void coveringMap_data() {
    QTest::addColumn<int>("covered");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // The peaks stand apart in the upper rows, so the pairs skip a card from peak to peak: 5 ends
    // with 12 and 6 starts with 13. They are written out for that reason.
    const int pairs[][3] = {{1, 4, 5},   {2, 6, 7},   {3, 8, 9},   {4, 10, 11}, {5, 11, 12},
                            {6, 13, 14}, {7, 14, 15}, {8, 16, 17}, {9, 17, 18}};
    for (const auto& p : pairs)
      QTest::addRow("slot %d", p[0]) << p[0] << p[1] << p[2];
    // Row 3 lies on the unbroken base row, so one formula serves: 10 is covered by 19 and 20, and
    // 18 by 27 and 28.
    for (int k = 10; k <= 18; ++k)
      QTest::addRow("slot %d", k) << k << k + 9 << k + 10;
  }
  void coveringMap() {
    QFETCH(int, covered);
    QFETCH(int, left);
    QFETCH(int, right);
    // Both orders are tried on a new table, so that neither coverer alone can turn the card up.
    for (const bool leftFirst : {true, false}) {
      Table t;
      t.empty({leftFirst ? left : right});
      // The return value is the points earned by freed cards: 0 while one coverer is left, 10 once
      // the covered card is free.
      QCOMPARE(t.rules.uncoverFreedCards(), 0);
      t.empty({leftFirst ? right : left});
      QCOMPARE(t.rules.uncoverFreedCards(), 10);
      for (int s = 1; s <= 18; ++s) {
        // The two emptied slots are neither open nor face down. For slots 10 to 18 the coverers
        // are base cards, which this loop does not reach.
        if (s == left || s == right)
          continue;
        QCOMPARE(t.rules.slot(s).State, s == covered ? SlotOpen : SlotFaceDown);
      }
    }
  }

  // The geometry's coverings are the cards of the next row that overlap on the table,
  // and agree with the map above.
  void coveringsOverlapOnTheTable() {
    using namespace PeaksGeometry;
    for (const Cover& cover : Covers) {
      const Place under = TablePlaces[cover.covered];
      QVector<int> overlapping;
      for (int s = 1; s <= 28; ++s) {
        const Place over = TablePlaces[s];
        // Rows lie 75 apart and cards are 96 high, so only the next row reaches under. Sideways,
        // slot 10 at x 73 overlaps 19 at 33 and 20 at 113, each 40 away, but not 21, which is 120
        // away and beyond the card width of 71.
        if (over.y > under.y && over.y < under.y + CardHeight &&
            std::abs(over.x - under.x) < CardWidth)
          overlapping << s;
      }
      // The slots are gathered in ascending order, so this also fixes coverA as the left card and
      // coverB as the right one.
      QCOMPARE(overlapping, (QVector<int>{cover.coverA, cover.coverB}));
    }
  }

  // Slot 13 lies open from earlier plays; it and slot 10 earn again at every play until
  // they are played themselves.
  void uncoveredCardsEarnAgain() {
    Table t;
    // With 22 and 23 gone slot 13 is free, and with 19 gone slot 10 waits for 20 alone.
    t.empty({19, 22, 23});
    t.open(13);

    t.play(20);
    QCOMPARE(t.rules.slot(10).State, SlotOpen);
    QCOMPARE(t.rules.slot(11).State, SlotFaceDown);  // 21 still lies on it
    // 10 for the played card, 10 for slot 10 turning up and 10 for slot 13, which was open
    // already.
    QCOMPARE(t.points, 10 + 10 + 10);

    t.play(28);
    // 10 for the base card, and 10 each again for slots 10 and 13.
    QCOMPARE(t.points, 30 + 30);
    QCOMPARE(t.rules.slot(18).State, SlotFaceDown);

    t.play(10);
    // 10 for the card and 10 for slot 13. Slot 10 is already empty when the freed cards are
    // counted, so it does not earn twice.
    QCOMPARE(t.points, 60 + 10 + 10);
    QCOMPARE(t.rules.slot(4).State, SlotFaceDown);  // 11 still lies on it

    t.play(13);
    QCOMPARE(t.points, 80 + 10);
    QCOMPARE(t.rules.slot(6).State, SlotFaceDown);
    QCOMPARE(t.rules.slot(52).Value, 13);
  }

  void playToWaste_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("emptied");  // besides what the identity deal has
    QTest::addColumn<QList<int>>("opened");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("nowOpen");  // a slot the play turns up, or 0
    // A top earns 500 on top of the usual 10.
    QTest::newRow("left top") << 1 << QList<int>{4, 5} << QList<int>{1} << 510 << 0;
    QTest::newRow("right top") << 3 << QList<int>{8, 9} << QList<int>{3} << 510 << 0;
    // 510 for the top, plus 10 for slot 3, which lies open with both its coverers gone.
    QTest::newRow("middle top, another card left open")
        << 2 << QList<int>{6, 7, 8, 9} << QList<int>{2, 3} << 520 << 0;
    QTest::newRow("row 2 card turning up a top")
        << 4 << QList<int>{5, 10, 11} << QList<int>{4} << 20 << 1;
    QTest::newRow("base card") << 28 << QList<int>{} << QList<int>{} << 10 << 0;
    // Slot 24 covers both 14 and 15, and 23 and 25 are gone, so one play frees two cards: 10 + 10
    // + 10. The column names just the first of them.
    QTest::newRow("base card turning up two")
        << 24 << QList<int>{23, 25} << QList<int>{} << 30 << 14;
  }
  void playToWaste() {
    QFETCH(int, slot);
    QFETCH(QList<int>, emptied);
    QFETCH(QList<int>, opened);
    QFETCH(int, gain);
    QFETCH(int, nowOpen);
    Table t;
    for (int s : emptied)
      t.empty({s});
    for (int s : opened)
      t.open(s);
    // Read before the play, to be compared with what arrives on the waste.
    const CardValue played = t.rules.slot(slot).Value;
    t.points = -40;

    t.play(slot);
    QCOMPARE(t.points, -40 + gain);
    QCOMPARE(t.rules.slot(slot).State, SlotEmpty);
    QCOMPARE(t.rules.slot(52).Value, played);
    QCOMPARE(t.rules.slot(52).State, SlotOpen);
    if (nowOpen != 0)
      QCOMPARE(t.rules.slot(nowOpen).State, SlotOpen);
    QCOMPARE(t.rules.stockCount(), 23);
  }

  // The rules decide a press, the miss and its cost included. Identity deal: the king 52
  // on the waste takes the queen 25; the two in 28 does not fit; 5 lies face down.
  void press_data() {
    QTest::addColumn<int>("target");  // PeaksHit::Target
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("outcome");  // PeaksOutcome
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("changed");
    using T = PeaksHit::Target;
    using O = PeaksOutcome;
    QTest::newRow("nothing") << int(T::Nothing) << 0 << 23 << int(O::Missed) << -2 << false;
    QTest::newRow("card that fits")
        << int(T::TableCard) << 25 << 23 << int(O::Played) << 10 << true;
    QTest::newRow("card that does not fit")
        << int(T::TableCard) << 28 << 23 << int(O::NoFit) << 0 << false;
    QTest::newRow("face-down card")
        << int(T::TableCard) << 5 << 23 << int(O::Missed) << -2 << false;
    // The waste lies open, yet a press on it counts as a miss, not as a card that does not fit.
    QTest::newRow("the waste slot")
        << int(T::TableCard) << 52 << 23 << int(O::Missed) << -2 << false;
    // The press is charged twice: 2 as a miss and 2 for the draw. With no stock left, the next
    // row, just the miss remains.
    QTest::newRow("stock") << int(T::Stock) << 0 << 23 << int(O::MissedAndDrew) << -4 << true;
    QTest::newRow("stock used up") << int(T::Stock) << 0 << 0 << int(O::Missed) << -2 << false;
  }
  void press() {
    QFETCH(int, target);
    QFETCH(int, slot);
    QFETCH(int, stock);
    QFETCH(int, outcome);
    QFETCH(int, points);
    QFETCH(bool, changed);
    Table t;
    t.setStockCount(stock);
    const PeaksAction action = t.rules.press({PeaksHit::Target(target), slot});
    QCOMPARE(int(action.What), outcome);
    QCOMPARE(action.Points, points);
    QCOMPARE(ResultOf(action).TableChanged, changed);
    // The comparison counts as 1 or 0, so the stock must shrink by one card exactly when the
    // outcome says a card was drawn.
    QCOMPARE(t.rules.stockCount(), stock - (outcome == int(PeaksOutcome::MissedAndDrew)));
  }

  void drawsTakeStockUpwards() {
    Table t({28, 50});  // swaps the first and the last stock card
    t.empty({19, 20});  // slot 10 would turn up if a draw ran the checks
    const int slot29 = t.rules.slot(29).Value;
    QCOMPARE(slot29, 51);
    for (int n = 0; n < 23; ++n) {
      // Read before the draw: with 23 - n cards left the next one lies in slot 29 + n.
      const CardValue next = t.rules.slot(29 + n).Value;
      t.draw();
      QCOMPARE(t.rules.slot(52).Value, next);
      QCOMPARE(t.rules.stockCount(), 22 - n);
      QCOMPARE(t.points, -2 * (n + 1));
      // A drawn card's value is copied to the waste while its slot stays as it was; the count
      // alone marks it as used.
      QCOMPARE(t.rules.slot(29 + n).State, SlotFaceDown);
    }
    // The swap at the deal put 29 into slot 51, which is drawn last.
    QCOMPARE(t.rules.slot(52).Value, 29);
    QCOMPARE(t.rules.slot(10).State, SlotFaceDown);
  }

  void roundEnd_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("waste");
    QTest::addColumn<QList<int>>("emptied");  // table slots gone
    QTest::addColumn<int>("opened");          // an upper slot laid open, or 0
    QTest::addColumn<int>("round");
    QTest::addColumn<RoundStanding>("outcome");
    QTest::addColumn<int>("clockStops");
    QTest::addColumn<int>("nextRounds");
    QTest::addColumn<int>("finishes");
    // Waste 52, a king, takes the queen 25 and the ace 27 of the base row. Waste 4 fits
    // no open card: its neighbours 3 and 5 lie face down in slots 3, 5, 29 and 31.
    using R = RoundStanding;
    const QList<int> none;
    QList<int> all;
    for (int s = 1; s <= 28; ++s)
      all << s;
    QTest::newRow("fresh deal") << 23 << 52 << none << 0 << 1 << R::Playing << 0 << 0 << 0;
    // Nothing fits, but a card can still be drawn, so the round goes on and the clock keeps
    // running.
    QTest::newRow("stock left, nothing fits")
        << 1 << 4 << none << 0 << 1 << R::Playing << 0 << 0 << 0;
    // The clock stops with the last stock card even though the round is still being played.
    QTest::newRow("stock empty, base card fits")
        << 0 << 52 << none << 0 << 1 << R::PlayingClockStopped << 1 << 0 << 0;
    QTest::newRow("stock empty, open upper card fits")
        << 0 << 4 << none << 3 << 3 << R::PlayingClockStopped << 1 << 0 << 0;
    QTest::newRow("stock empty, only face-down cards fit")
        << 0 << 4 << none << 0 << 1 << R::NothingFits << 1 << 1 << 0;
    QTest::newRow("nothing fits in round 2")
        << 0 << 4 << none << 0 << 2 << R::NothingFits << 1 << 1 << 0;
    // Round 3 is the last: the same end offers the score instead of starting another round.
    QTest::newRow("nothing fits in round 3")
        << 0 << 4 << none << 0 << 3 << R::NothingFits << 1 << 0 << 1;
    QTest::newRow("left and middle tops gone, stock left")
        << 9 << 52 << QList<int>{1, 2} << 0 << 1 << R::Playing << 0 << 0 << 0;
    QTest::newRow("middle and right tops gone, stock left")
        << 9 << 52 << QList<int>{2, 3} << 0 << 1 << R::Playing << 0 << 0 << 0;
    QTest::newRow("cleared with stock left")
        << 9 << 52 << all << 0 << 1 << R::Cleared << 1 << 1 << 0;
    QTest::newRow("cleared with stock left in round 3")
        << 9 << 52 << all << 0 << 3 << R::Cleared << 1 << 0 << 1;
    // An empty table with no stock also has nothing that fits. It must still be reported as
    // cleared.
    QTest::newRow("cleared with the last card")
        << 0 << 52 << all << 0 << 2 << R::Cleared << 1 << 1 << 0;
  }
  void roundEnd() {
    QFETCH(int, stock);
    QFETCH(int, waste);
    QFETCH(QList<int>, emptied);
    QFETCH(int, opened);
    QFETCH(int, round);
    QFETCH(RoundStanding, outcome);
    QFETCH(int, clockStops);
    QFETCH(int, nextRounds);
    QFETCH(int, finishes);
    Table t;
    EditTable(t.rules, [&](PeaksTableState& table) {
      table.StockCount = stock;
      table.Slots[52].Value = waste;
    });
    for (int s : emptied)
      t.empty({s});
    if (opened != 0)
      t.open(opened);
    SetRound(t.flow, round);
    SetScore(t.flow, 77);

    // The verdict is taken from the rules first, because the flow may start a new round below.
    QCOMPARE(t.rules.standing(), outcome);
    t.flow.afterAction({0, true});
    // The flow acts on a round's end after the call has returned, so the counts below are valid
    // only once this has run.
    Settle();
    QCOMPARE(t.window.ClockStops, clockStops);
    // One message announces each new round; a finished game shows none and offers its score
    // instead.
    QCOMPARE(int(t.window.Messages.size()), nextRounds);
    QCOMPARE(int(t.window.OfferedScores.size()), finishes);
    // No points at a round change in this game; a finished game hands its score over.
    QCOMPARE(t.flow.counters().Score, finishes ? 0 : 77);
    // The round number moves on with a next round and stays at 3 when the game finishes.
    QCOMPARE(t.flow.counters().Round, round + nextRounds);
    if (finishes)
      QCOMPARE(t.window.OfferedScores.front(), 77);
  }
};

// Supplies main(). The class with Q_OBJECT is defined in this source file, so its generated moc
// code has to be included after it.
QTEST_MAIN(PeaksRulesTest)
#include "tst_peaksrules.moc"
