// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>
#include <vector>

#include "CardSheet.h"
#include "FakeRandom.h"
#include "FlowCounters.h"
#include "MainWindow.h"
#include "PeaksTable.h"
#include "TableSetUp.h"

namespace {

constexpr int Back = 52;

// Where each table slot's card lies in the 845 x 610 paint box.
const QPoint Places[29] = {
    {},                                                                      //
    {153, 30},  {393, 30},  {633, 30},                                       // tops
    {113, 105}, {193, 105}, {353, 105}, {433, 105}, {593, 105}, {673, 105},  // row 2
    {73, 180},  {153, 180}, {233, 180}, {313, 180}, {393, 180}, {473, 180},  // row 3
    {553, 180}, {633, 180}, {713, 180},                                      //
    {33, 255},  {113, 255}, {193, 255}, {273, 255}, {353, 255}, {433, 255},  // base
    {513, 255}, {593, 255}, {673, 255}, {753, 255},                          //
};
const QPoint WasteCard(473, 405);
const QPoint StockPress(305, 450);  // on the top back for any stock of 1 to 23 cards
const QColor Silver(192, 192, 192);
const QColor Navy(0, 0, 128);

QRgb Rgb(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xffffff;
}

bool IsCutCorner(int x, int y) {
  const int cx = x < 2 ? x : CardWidth - 1 - x;
  const int cy = y < 2 ? y : CardHeight - 1 - y;
  return cx < 2 && cy < 2 && cx + cy < 2;
}

// Empty when the card at `at` shows cell `cell` of the card sheet in its columns
// [firstColumn, lastColumn] and its top `rows` rows; otherwise the first difference.
// The cut corners are left out: they show what lay below the card.
QString CompareCard(const QImage& picture, QPoint at, int cell, int rows = CardHeight,
                    int firstColumn = 0, int lastColumn = CardWidth - 1) {
  const QImage& sheet = CardSheet();
  const QPoint origin(71 * (cell % 8), 96 * (cell / 8));
  for (int y = 0; y < rows; ++y) {
    for (int x = firstColumn; x <= lastColumn; ++x) {
      if (IsCutCorner(x, y))
        continue;
      const QRgb want = Rgb(sheet, origin.x() + x, origin.y() + y);
      const QRgb got = Rgb(picture, at.x() + x, at.y() + y);
      if (want != got)
        return QStringLiteral("cell %1 pixel (%2, %3) at (%4, %5): %6, want %7")
            .arg(cell)
            .arg(x)
            .arg(y)
            .arg(at.x() + x)
            .arg(at.y() + y)
            .arg(got, 6, 16, QLatin1Char('0'))
            .arg(want, 6, 16, QLatin1Char('0'));
    }
  }
  return {};
}

bool AllWhite(const QImage& picture, QRect area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Rgb(picture, x, y) != 0xffffff)
        return false;
  return true;
}

// Values for slots 1..52: the given ones where asked, the rest in ascending order.
std::vector<int> Layout(const std::map<int, int>& fixed) {
  std::vector<int> layout(53, 0);
  std::vector<bool> used(53, false);
  for (const auto& [slot, value] : fixed) {
    layout[slot] = value;
    used[value] = true;
  }
  int next = 1;
  for (int s = 1; s <= 52; ++s) {
    if (layout[s] != 0)
      continue;
    while (used[next])
      ++next;
    layout[s] = next;
    used[next] = true;
  }
  return layout;
}

// The generator's answers that make each deal's 400 swaps lay out the given tables.
std::deque<std::int32_t> StackedDeals(const std::vector<std::vector<int>>& layouts) {
  std::deque<std::int32_t> script;
  for (const std::vector<int>& layout : layouts) {
    std::vector<int> current(53);
    for (int s = 1; s <= 52; ++s)
      current[s] = s;
    int swaps = 0;
    for (int s = 1; s <= 52; ++s) {
      int p = s;
      while (current[p] != layout[s])
        ++p;
      if (p == s)
        continue;
      std::swap(current[s], current[p]);
      script.push_back(s - 1);
      script.push_back(p - 1);
      ++swaps;
    }
    for (; swaps < 400; ++swaps)
      script.insert(script.end(), {0, 0});
  }
  return script;
}

// The real window of the second game. Showing it deals the first round; the tests never
// run the event loop afterwards, so the clock never ticks in the middle of a check.
struct Game {
  ScriptedRandom random;
  std::unique_ptr<MainWindow> window;
  QStringList messages;
  QList<int> bestListScores;

  explicit Game(std::deque<std::int32_t> script = {}) : random(std::move(script)) {
    window = std::make_unique<MainWindow>(PeaksGame(), &random);
    window->setRoundMessageHandler([this](const QString& text) { messages << text; });
    window->setBestListHandler([this](std::int32_t pending) {
      bestListScores << pending;
      return false;
    });
    window->show();
  }
  PeaksTable* table() const { return window->findChild<PeaksTable*>(QStringLiteral("peaksTable")); }
  PeaksRules& rules() const { return table()->rules(); }
  // Leaves `count` cards in the stock and shows it.
  void setStockCount(int count) const {
    EditTable(rules(), [&](PeaksTableState& table) { table.StockCount = count; });
    window->refresh();
  }
  const RoundState& counters() const { return window->counters(); }
  RoundFlow& flow() const { return window->flow(); }
  const QImage& picture() const { return table()->composed(); }
  // A press, and then whatever the round's end brings once the handler has returned.
  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) const {
    QTest::mouseClick(table(), button, Qt::NoModifier, at);
    Settle();
  }
  void pressSlot(int slot) const { press(Places[slot] + QPoint(35, 40)); }
};

}  // namespace

class PeaksViewTest : public QObject {
  Q_OBJECT

  QTemporaryDir dataHome_;

 private slots:
  void initTestCase() {
    // The window creates its data folder when first shown; keep it out of the real home.
    QVERIFY(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
  }

  void window() {
    Game g;
    QCOMPARE(g.window->windowTitle(), QStringLiteral("Halvorin"));
    QCOMPARE(QString::fromUtf8(g.window->game().Title), QStringLiteral("Halvorin"));
    QCOMPARE(g.window->size(), QSize(1014, 610));
    QVERIFY(g.table());
    QCOMPARE(g.table()->mapTo(g.window.get(), QPoint(0, 0)), QPoint(169, 0));
    QCOMPARE(g.table()->size(), QSize(845, 610));
    QCOMPARE(QString::fromUtf8(g.window->game().ScoreFileName), QStringLiteral("hlvr.ini"));
    QCOMPARE(QString::fromUtf8(g.window->game().ScoreSection), QStringLiteral("Halvorin"));

    QStringList buttons;
    for (const QPushButton* button : g.window->findChildren<QPushButton*>())
      buttons << button->objectName();
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"bestListButton", "newGameButton"}));

    QCOMPARE(g.counters().Round, 1);
    QCOMPARE(g.counters().Score, 0);
    QVERIFY(g.window->clock().isActive());
    g.window->tick();
    QCOMPARE(g.counters().Score, -3);
    QCOMPARE(g.window->findChild<QLabel*>(QStringLiteral("clockLabel"))->text(),
             QStringLiteral("00:00:01"));
  }

  // Each card lies at its place and on top of the cards it covers; only the bottom 21
  // rows of an upper card are hidden, by the row below.
  void tableLayout_data() {
    QTest::addColumn<int>("slot");
    for (int slot = 1; slot <= 28; ++slot)
      QTest::addRow("slot %d", slot) << slot;
  }
  void tableLayout() {
    QFETCH(int, slot);
    Game g;  // slot k holds value k
    const int rows = slot <= 18 ? 75 : CardHeight;
    const int dealt = slot <= 18 ? Back : slot - 1;
    QString difference = CompareCard(g.picture(), Places[slot], dealt, rows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    EditTable(g.rules(), [](PeaksTableState& table) {
      for (int s = 1; s <= 18; ++s)
        table.Slots[s].State = SlotOpen;
    });
    g.window->refresh();
    difference = CompareCard(g.picture(), Places[slot], slot - 1, rows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const PeaksGeometry::Place place = PeaksGeometry::TablePlaces[slot];
    QCOMPARE(QPoint(place.x, place.y), Places[slot]);
  }

  // The hit test reads the table's geometry and the rules, not a drawing: a table that
  // has never been shown or composed already finds its cards and the stock.
  void hitTestBeforeFirstPaint() {
    ScriptedRandom random;
    QWidget panel;
    auto* table = new PeaksTable(random, &panel);
    table->rules().deal();
    QVERIFY(table->composed().isNull());
    const PeaksHit base = table->findPressed(824, 300);
    QCOMPARE(base.On, PeaksHit::Target::TableCard);
    QCOMPARE(base.Slot, 28);
    QCOMPARE(table->findPressed(330, 450).On, PeaksHit::Target::Stock);
    QCOMPARE(table->findPressed(300, 450).On, PeaksHit::Target::Nothing);
    QCOMPARE(table->findPressed(180, 60).On, PeaksHit::Target::Nothing);
  }

  // A play and a draw each compose once and check the round's end once; a miss does
  // neither, so its cost shows with the next composition, as it always did.
  void oneCompositionPerPress_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("compositions");
    QTest::newRow("play") << QPoint(540, 300) << 1;
    QTest::newRow("draw") << QPoint(330, 450) << 1;
    QTest::newRow("miss") << QPoint(20, 20) << 0;
    QTest::newRow("card that does not fit") << QPoint(780, 300) << 0;
  }
  void oneCompositionPerPress() {
    QFETCH(QPoint, at);
    QFETCH(int, compositions);
    Game g;
    qRegisterMetaType<RoundStanding>();
    QSignalSpy composed(g.table(), &GameTable::composedAnew);
    QSignalSpy checked(&g.flow(), &RoundFlow::roundEndChecked);
    g.press(at);
    QCOMPARE(composed.count(), compositions);
    QCOMPARE(checked.count(), compositions);
  }

  void playedCardLeavesWhite() {
    Game g;
    g.press(Places[25] + QPoint(30, 30));  // the queen 25 goes on the king 52
    QCOMPARE(g.rules().slot(25).State, SlotEmpty);
    QVERIFY(AllWhite(g.picture(), QRect(Places[25] + QPoint(0, 21), QSize(71, 75))));
    QString difference = CompareCard(g.picture(), WasteCard, 25 - 1);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void wasteOnSilver() {
    Game g;
    const QImage& picture = g.picture();
    const QString difference = CompareCard(picture, WasteCard, 52 - 1);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Silver from (463, 395) to (553, 510).
    for (const QPoint p : {QPoint(463, 395), QPoint(553, 395), QPoint(463, 510), QPoint(553, 510),
                           QPoint(472, 450), QPoint(544, 450), QPoint(500, 404), QPoint(500, 501)})
      QVERIFY2(picture.pixelColor(p) == Silver,
               qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    // The card's cut corners keep the silver below, as far as the cell lets it through.
    const QPoint cell(71 * (51 % 8), 96 * (51 / 8));
    for (const QPoint corner : {QPoint(0, 0), QPoint(70, 0), QPoint(0, 95), QPoint(70, 95)}) {
      const QRgb expected = Silver.rgb() & CardSheet().pixel(cell + corner) & 0xffffff;
      QCOMPARE(Rgb(picture, WasteCard.x() + corner.x(), WasteCard.y() + corner.y()), expected);
    }
    for (const QPoint p : {QPoint(462, 395), QPoint(463, 394), QPoint(554, 510), QPoint(553, 511)})
      QVERIFY2(Rgb(picture, p.x(), p.y()) == 0xffffff,
               qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
  }

  void stockFan_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<QPoint>("top");
    QTest::newRow("full") << 23 << QPoint(302, 405);
    QTest::newRow("two") << 2 << QPoint(239, 405);
    QTest::newRow("last card") << 1 << QPoint(236, 405);
  }
  void stockFan() {
    QFETCH(int, stock);
    QFETCH(QPoint, top);
    Game g;
    g.setStockCount(stock);
    const QImage& picture = g.picture();
    QString difference = CompareCard(picture, top, Back);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const PeaksGeometry::Place place = PeaksGeometry::StockBackPlace(stock);
    QCOMPARE(QPoint(place.x, place.y), top);
    QCOMPARE(g.table()->findPressed(top.x() + 1, top.y() + 1).On, PeaksHit::Target::Stock);
    // Each lower back shows a strip of its three left columns.
    for (QPoint back(236, 405); back.x() < top.x(); back.rx() += 3) {
      difference = CompareCard(picture, back, Back, CardHeight, 0, 2);
      QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    QVERIFY(AllWhite(picture, QRect(200, 400, 36, 110)));
    QVERIFY(AllWhite(picture, QRect(top.x() + 71, 400, 463 - 71 - top.x(), 110)));
  }

  void emptyStockShowsNoBack() {
    Game g;
    g.setStockCount(0);
    QVERIFY(AllWhite(g.picture(), QRect(200, 395, 255, 120)));
  }

  void statusText_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("text");
    QTest::newRow("below zero") << -5 << 1 << "0 Punkte / Runde 1";
    QTest::newRow("zero") << 0 << 2 << "0 Punkte / Runde 2";
    QTest::newRow("one") << 1 << 3 << "1 Punkte / Runde 3";
    QTest::newRow("many") << 1234 << 3 << "1234 Punkte / Runde 3";
  }
  void statusText() {
    QFETCH(int, score);
    QFETCH(int, round);
    QFETCH(QString, text);
    QCOMPARE(PeaksStatusText(score, round), text);
  }

  // The line's top lies at y 555 and it is centred on the paint box (x 422).
  void statusLinePixels() {
    Game g;
    SetScore(g.flow(), -5);
    g.window->refresh();
    const QImage& picture = g.picture();
    int left = picture.width(), right = -1, topRow = picture.height();
    for (int y = 512; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y) != Navy)
          continue;
        left = std::min(left, x);
        right = std::max(right, x);
        topRow = std::min(topRow, y);
      }
    }
    QVERIFY2(right >= 0, "no navy pixel below the waste");
    QVERIFY2(topRow >= 555 && topRow < 570, qPrintable(QString::number(topRow)));
    QVERIFY2(std::abs(left + right - 2 * 422) <= 8,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
    QVERIFY2(right - left > 200, "the line is too short for its text");
  }

  // Presses on the fresh identity deal: the king 52 on the waste takes the queen 25 and
  // the ace 27; the two 28 at (753, 255) does not fit.
  void press_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("stock");  // cards in the stock before the press
    QTest::addColumn<int>("cost");
    QTest::addColumn<bool>("repainted");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("played");  // slot that leaves the table, or 0
    const int L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
    QTest::newRow("waste card") << QPoint(500, 450) << L << 23 << 2 << false << 0 << 0;
    QTest::newRow("face-down top") << QPoint(180, 60) << L << 23 << 2 << false << 0 << 0;
    QTest::newRow("empty table") << QPoint(20, 20) << L << 23 << 2 << false << 0 << 0;
    QTest::newRow("between base and waste") << QPoint(480, 380) << L << 23 << 2 << false << 0 << 0;
    QTest::newRow("open card that does not fit")
        << QPoint(780, 300) << L << 23 << 0 << false << 0 << 0;
    QTest::newRow("open card that fits") << QPoint(540, 300) << L << 23 << -10 << true << 0 << 25;
    QTest::newRow("right button") << QPoint(540, 300) << R << 23 << -10 << true << 0 << 25;
    QTest::newRow("middle button") << QPoint(700, 300) << M << 23 << -10 << true << 0 << 27;
    QTest::newRow("top stock back") << QPoint(330, 450) << L << 23 << 4 << true << 1 << 0;
    QTest::newRow("top back, column right of it")
        << QPoint(373, 450) << L << 23 << 4 << true << 1 << 0;
    QTest::newRow("strip of a lower back") << QPoint(300, 450) << L << 23 << 2 << false << 0 << 0;
    QTest::newRow("right button on the stock")
        << QPoint(330, 450) << R << 23 << 4 << true << 1 << 0;
    QTest::newRow("last stock card") << QPoint(260, 450) << L << 1 << 4 << true << 1 << 0;
    QTest::newRow("stock place, stock used up")
        << QPoint(330, 450) << L << 0 << 2 << false << 0 << 0;
    // The edges themselves are CardHit's; one row shows the view hands it the recorded place
    // of slot 28, at (753, 255).
    QTest::newRow("column right of the card")
        << QPoint(824, 300) << L << 23 << 0 << false << 0 << 0;
  }
  void press() {
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, stock);
    QFETCH(int, cost);
    QFETCH(bool, repainted);
    QFETCH(int, drawn);
    QFETCH(int, played);
    Game g;
    if (stock != 23)
      g.setStockCount(stock);
    SetScore(g.flow(), 100);
    const qint64 before = g.picture().cacheKey();
    const CardValue waste = g.rules().slot(52).Value;

    g.press(at, Qt::MouseButton(button));
    QCOMPARE(g.counters().Score, 100 - cost);
    QCOMPARE(g.picture().cacheKey() != before, repainted);
    QCOMPARE(g.rules().stockCount(), stock - drawn);
    for (int s = 1; s <= 28; ++s)
      QCOMPARE(g.rules().slot(s).State == SlotEmpty, s == played);
    if (drawn)
      QCOMPARE(g.rules().slot(52).Value, 52 - stock);  // identity deal
    else if (played)
      QCOMPARE(g.rules().slot(52).Value, played);
    else
      QCOMPARE(g.rules().slot(52).Value, waste);
    QVERIFY(g.messages.isEmpty());
  }

  // The stock's last card: the clock stops, and the round ends at once unless an open
  // card still fits the card just turned.
  void lastStockCard_data() {
    QTest::addColumn<int>("lastCard");
    QTest::addColumn<bool>("roundEnds");
    QTest::newRow("queen fits the jack 24") << 51 << false;
    QTest::newRow("four fits nothing open") << 4 << true;
  }
  void lastStockCard() {
    QFETCH(int, lastCard);
    QFETCH(bool, roundEnds);
    Game g;
    bool clockRanDuringMessage = true;
    g.window->setRoundMessageHandler([&](const QString& text) {
      g.messages << text;
      clockRanDuringMessage = g.window->clock().isActive();
    });
    EditTable(g.rules(), [&](PeaksTableState& table) {
      table.StockCount = 1;
      table.Slots[51].Value = lastCard;
    });
    g.window->refresh();
    g.flow().setCounters({.Score = 20, .Round = 1, .ElapsedSeconds = 30});

    g.press(StockPress);
    QCOMPARE(g.counters().Score, 20 - 4);
    if (roundEnds) {
      QCOMPARE(g.messages, QStringList{"Runde 2 starten"});
      QVERIFY(!clockRanDuringMessage);
      QCOMPARE(g.counters().Round, 2);
      QCOMPARE(g.rules().stockCount(), 23);
      QCOMPARE(g.counters().ElapsedSeconds, 0);
      QVERIFY(g.window->clock().isActive());
    } else {
      QVERIFY(g.messages.isEmpty());
      QCOMPARE(g.counters().Round, 1);
      QCOMPARE(g.rules().stockCount(), 0);
      QCOMPARE(g.rules().slot(52).Value, lastCard);
      QCOMPARE(g.counters().ElapsedSeconds, 30);
      QVERIFY(!g.window->clock().isActive());
    }
  }

  // Three rounds by presses alone. Rounds 1 and 3 turn the whole stock (23 presses of
  // 4 points) and end at its last card, which fits nothing. Round 2 turns the stock up
  // to an ace, then plays a run up to the first peak's top and ends when nothing fits
  // the jack. Repaints arriving while the message or the best list is open must not act
  // on the same end again.
  void threeRoundsByPresses() {
    const std::vector<int> stockRun = Layout({{19, 2},
                                              {20, 3},
                                              {21, 4},
                                              {22, 5},
                                              {23, 6},
                                              {24, 15},
                                              {25, 16},
                                              {26, 17},
                                              {27, 18},
                                              {28, 19},
                                              {51, 10}});
    // Ranks 2 to jack in playing order, the ace last in the stock, the rest of the base
    // row 2 to 7 of clubs, which neither fits the jack nor the queen.
    const std::vector<int> peakRun = Layout({{19, 2},
                                             {20, 3},
                                             {10, 4},
                                             {21, 5},
                                             {11, 6},
                                             {4, 7},
                                             {22, 8},
                                             {12, 9},
                                             {5, 10},
                                             {1, 11},
                                             {51, 1},
                                             {23, 41},
                                             {24, 42},
                                             {25, 43},
                                             {26, 44},
                                             {27, 45},
                                             {28, 46}});
    Game g(StackedDeals({stockRun, peakRun, stockRun}));

    struct Seen {
      QString text;
      int round, score;
      bool clock;
    };
    QList<Seen> seen;
    g.window->setRoundMessageHandler([&](const QString& text) {
      seen.append({text, g.counters().Round, g.counters().Score, g.window->clock().isActive()});
      g.window->refresh();
    });
    g.window->setBestListHandler([&](std::int32_t pending) {
      g.bestListScores << pending;
      g.window->refresh();
      return false;
    });
    QCOMPARE(g.rules().slot(51).Value, 10);
    SetElapsedSeconds(g.flow(), 9);
    for (int n = 1; n <= 23; ++n) {
      g.press(StockPress);
      QCOMPARE(int(seen.size()), n == 23 ? 1 : 0);
    }
    QCOMPARE(seen[0].text, QStringLiteral("Runde 2 starten"));
    QCOMPARE(seen[0].round, 2);
    QCOMPARE(seen[0].score, -92);
    QVERIFY(!seen[0].clock);
    QCOMPARE(g.counters().Round, 2);
    QCOMPARE(g.counters().Score, -92);
    QCOMPARE(g.counters().ElapsedSeconds, 0);
    QVERIFY(g.window->clock().isActive());
    QCOMPARE(g.rules().slot(1).Value, 11);  // round 2's deal

    SetElapsedSeconds(g.flow(), 9);
    for (int n = 1; n <= 23; ++n)
      g.press(StockPress);
    QCOMPARE(g.rules().slot(52).Value, 1);
    QVERIFY(!g.window->clock().isActive());  // stock used up, but the two still fits
    QCOMPARE(seen.size(), 1);
    for (const int slot : {19, 20, 10, 21, 11, 4, 22, 12, 5})
      g.pressSlot(slot);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(g.counters().Score, -92 - 92 + 150);
    g.pressSlot(1);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[1].text, QStringLiteral("Runde 3 starten"));
    QCOMPARE(seen[1].round, 3);
    QCOMPARE(seen[1].score, -92 - 92 + 660);
    QVERIFY(!seen[1].clock);
    QCOMPARE(g.counters().ElapsedSeconds, 0);
    QVERIFY(g.window->clock().isActive());

    for (int n = 1; n <= 23; ++n) {
      g.press(StockPress);
      QCOMPARE(int(g.bestListScores.size()), n == 23 ? 1 : 0);
    }
    QCOMPARE(seen.size(), 2);
    QCOMPARE(g.bestListScores, QList<int>{476 - 92});
    QCOMPARE(g.flow().pendingScore(), 476 - 92);  // the stand-in list saved nothing
    QCOMPARE(g.counters().Score, 0);
    QCOMPARE(g.counters().Round, 3);
    QVERIFY(!g.window->clock().isActive());

    // The finished table stays; presses only cost, and later checks hand over what is left.
    g.press(StockPress);
    QCOMPARE(g.counters().Score, -2);
    g.window->refresh();
    Settle();
    QCOMPARE(g.flow().pendingScore(), -2);
    QCOMPARE(g.counters().Score, 0);
    QCOMPARE(g.bestListScores, QList<int>{384});
    QCOMPARE(seen.size(), 2);
    QCOMPARE(g.rules().stockCount(), 0);
  }
};

QTEST_MAIN(PeaksViewTest)
#include "tst_peaksview.moc"
