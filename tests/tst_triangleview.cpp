// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QPushButton>
#include <QtTest>
#include <memory>

#include "CardSheet.h"
#include "FakeRandom.h"
#include "FlowCounters.h"
#include "MainWindow.h"
#include "TableSetUp.h"
#include "TriangleTable.h"

namespace {

const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);
const QColor Black(0, 0, 0);

// The window with a deal from a generator of zeros (slot k holds value k), but with the
// ace of clubs on the waste instead of the king, which a press would remove at once.
struct Game {
  ScriptedRandom random;
  std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(TriangleGame(), &random);
  QStringList messages;
  QList<int> bestListScores;
  bool exposed = false;  // checked by each test: a fixture cannot stop one

  Game() {
    window->setRoundMessageHandler([this](const QString& text) { messages << text; });
    window->setBestListHandler([this](std::int32_t pending) {
      bestListScores << pending;
      return false;
    });
    window->show();
    exposed = QTest::qWaitForWindowExposed(window.get());
    EditTable(rules(), [](TriangleTableState& table) {
      std::swap(table.Slots[40].Value, table.Slots[52].Value);
    });
    window->refresh();
  }
  TriangleTable* table() const { return static_cast<TriangleTable*>(window->table()); }
  TriangleRules& rules() const { return table()->rules(); }
  QImage picture() const { return table()->composed(); }
  QPushButton* drawButton() const { return window->findChild<QPushButton*>("drawButton"); }
  void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) const {
    QTest::mouseClick(table(), button, {}, p);
    Settle();
  }
};

QColor SheetPixel(int cell, int dx, int dy) {
  return CardSheet().pixelColor(71 * (cell % 8) + dx, 96 * (cell / 8) + dy);
}

bool IsMaskCorner(int dx, int dy) {
  return CardSheet().pixelColor(426 + dx, 576 + dy) == Black;
}

// The pixels of a card drawn at (x, y) whose top `rows` rows are uncovered; the
// corners show `below`, the top ones only if `topCorners` (else another card lies there).
void VerifyCard(const QImage& picture, int x, int y, int cell, int rows, QColor below,
                bool topCorners = true) {
  for (int dy = 0; dy < rows; ++dy) {
    for (int dx = 0; dx < 71; ++dx) {
      if (IsMaskCorner(dx, dy) && dy < 2 && !topCorners)
        continue;
      const QColor expected = IsMaskCorner(dx, dy) ? below : SheetPixel(cell, dx, dy);
      if (picture.pixelColor(x + dx, y + dy) != expected) {
        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) of the card at (%3, %4)")
                             .arg(dx)
                             .arg(dy)
                             .arg(x)
                             .arg(y)));
      }
    }
  }
}

}  // namespace

class TriangleViewTest : public QObject {
  Q_OBJECT

 private slots:
  void placesOnTheTable() {
    Game g;
    QVERIFY(g.exposed);
    const QImage picture = g.picture();
    QCOMPARE(picture.size(), QSize(845, 610));
    QCOMPARE(TriangleGeometry::OriginX, 12);
    QCOMPARE(TriangleGeometry::OriginY, -45);
    // Slot 1 (the ace of diamonds) at (382, 39); row 2 covers it from y 81 on.
    VerifyCard(picture, 382, 39, 0, 42, White);
    QCOMPARE(TriangleGeometry::TrianglePlaces[1], (TriangleGeometry::Place{382, 39}));
    // The bottom row's leftmost card, slot 28, lies fully open at (70, 291); its top
    // corners lie over row 6.
    VerifyCard(picture, 70, 291, 27, 96, White, false);
    // Stock top (value 51) and waste (value 40) on their silver places.
    VerifyCard(picture, 278, 417, 50, 96, Silver);
    VerifyCard(picture, 486, 417, 39, 96, Silver);
  }

  void pilePlaces_data() {
    QTest::addColumn<int>("left");
    QTest::newRow("stock") << 278;
    QTest::newRow("waste") << 486;
  }
  void pilePlaces() {
    QFETCH(int, left);
    Game g;
    QVERIFY(g.exposed);
    // Empty both piles so only the silver rectangles remain.
    while (g.rules().lastSlot() > 28)
      g.rules().removeFromPile(g.rules().lastSlot());
    g.window->refresh();
    const QImage p = g.picture();
    const int x0 = left - 4, y0 = 413, x1 = left + 75, y1 = 517;  // right, bottom exclusive
    QCOMPARE(p.pixelColor(x0, y0), Silver);
    QCOMPARE(p.pixelColor(x1 - 1, y1 - 1), Silver);
    QCOMPARE(p.pixelColor(left + 35, 460), Silver);
    QCOMPARE(p.pixelColor(x0 - 1, y0), White);
    QCOMPARE(p.pixelColor(x0, y0 - 1), White);
    QCOMPARE(p.pixelColor(x1, y1 - 1), White);
    QCOMPARE(p.pixelColor(x1 - 1, y1), White);
  }

  void ziehenButtonPlace() {
    Game g;
    QVERIFY(g.exposed);
    QPushButton* button = g.drawButton();
    QCOMPARE(button->pos(), QPoint(551, 443));
    QCOMPARE(button->pos() - g.table()->pos(), QPoint(382, 443));  // siblings on one panel
    QCOMPARE(button->size(), QSize(75, 25));
  }

  void statusLine_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 1234 << "1234 Punkte / Runde 2/3";
    QTest::newRow("zero") << 0 << "0 Punkte / Runde 2/3";
    QTest::newRow("negative") << -17 << "0 Punkte / Runde 2/3";
  }
  void statusLine() {
    QFETCH(int, score);
    QFETCH(QString, text);
    Game g;
    QVERIFY(g.exposed);
    g.window->flow().setCounters({.Score = score, .Round = 2, .ElapsedSeconds = 0});
    EditTable(g.rules(), [](TriangleTableState& table) { table.PassCount = 2; });
    QCOMPARE(g.table()->statusLine(g.window->counters()), text);
    // Keeps the round going through the composition.
    EditTable(g.rules(), [](TriangleTableState& table) { table.PassCount = 1; });
    g.window->refresh();
    const QImage p = g.picture();
    // Navy glyphs start at the line's top (y 543) and sit centred on x 422.
    int top = -1, left = 845, right = -1;
    for (int y = 520; y < 600; ++y) {
      for (int x = 0; x < 845; ++x) {
        const QColor c = p.pixelColor(x, y);
        if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60) {
          if (top < 0)
            top = y;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    QVERIFY(top >= 543);
    QVERIFY(top < 543 + 10);
    QVERIFY(std::abs((left + right) / 2 - 422) <= 3);
  }

  // Slot 22 (rightmost of the bottom row) lies at (694, 291).
  void selectionFrameOnTriangle() {
    Game g;
    QVERIFY(g.exposed);
    g.press(QPoint(720, 330));
    QCOMPARE(g.rules().selection().First, 22);
    const QImage p = g.picture();
    const int y = 330;
    QCOMPARE(p.pixelColor(690, y), White);
    QCOMPARE(p.pixelColor(691, y), Black);  // the frame's outline, left
    QCOMPARE(p.pixelColor(692, y), Blue);
    QCOMPARE(p.pixelColor(693, y), Blue);
    for (int x : {765, 766, 767})
      QCOMPARE(p.pixelColor(x, y), Blue);
    QCOMPARE(p.pixelColor(768, y), Black);
    QCOMPARE(p.pixelColor(769, y), White);
    QCOMPARE(p.pixelColor(720, 288), Black);  // top outline
    QCOMPARE(p.pixelColor(720, 289), Blue);
    QCOMPARE(p.pixelColor(720, 290), Blue);
    for (int yy : {387, 388, 389})
      QCOMPARE(p.pixelColor(720, yy), Blue);
    QCOMPARE(p.pixelColor(720, 390), Black);
    QCOMPARE(p.pixelColor(694, 291), Blue);  // the card's corner shows the frame
  }

  // A selected waste card covered by the next drawn card keeps its frame around the pile.
  void coveredSelectionKeepsFrame() {
    Game g;
    QVERIFY(g.exposed);
    g.press(QPoint(520, 460));
    QCOMPARE(g.rules().selection().First, 52);
    QTest::mouseClick(g.drawButton(), Qt::LeftButton);
    QCOMPARE(g.rules().stockTop() + 1, 51);
    const QImage p = g.picture();
    QCOMPARE(p.pixelColor(483, 460), Silver);  // outline in the pile's pen
    QCOMPARE(p.pixelColor(484, 460), Blue);
    QCOMPARE(p.pixelColor(558, 460), Blue);
    QCOMPARE(p.pixelColor(520, 515), Blue);
    VerifyCard(p, 486, 417, 50, 96, Blue);
    QCOMPARE(g.table()->findPressedSlot(520, 460), 51);
  }

  void hitEdges_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("slot");
    QTest::newRow("column right of the card") << QPoint(765, 340) << 22;
    QTest::newRow("covered card") << QPoint(660, 260) << 0;
    QTest::newRow("empty table") << QPoint(20, 20) << 0;
    QTest::newRow("stock") << QPoint(300, 450) << 51;
    QTest::newRow("waste") << QPoint(500, 450) << 52;
  }
  void hitEdges() {
    QFETCH(QPoint, point);
    QFETCH(int, slot);
    Game g;
    QVERIFY(g.exposed);
    g.press(point);
    QCOMPARE(g.rules().selection().First, slot);
    QCOMPARE(g.rules().selection().Count, slot ? 1 : 0);
  }

  // The hit test reads the table's geometry and the rules, not a drawing: a table that
  // has never been shown or composed already finds its cards.
  void hitTestBeforeFirstPaint() {
    ScriptedRandom random;
    QWidget panel;
    auto* table = new TriangleTable(random, &panel);
    table->rules().deal();
    QVERIFY(table->composed().isNull());
    QCOMPARE(table->findPressedSlot(720, 330), 22);
    QCOMPARE(table->findPressedSlot(300, 450), 51);
    QCOMPARE(table->findPressedSlot(500, 450), 52);
    QCOMPARE(table->findPressedSlot(660, 260), 0);
  }

  void anyButtonPresses_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
  }
  void anyButtonPresses() {
    QFETCH(int, button);
    Game g;
    QVERIFY(g.exposed);
    g.press(QPoint(720, 340), Qt::MouseButton(button));
    QCOMPARE(g.rules().selection().First, 22);
  }

  void thirdCardChangesNothing() {
    Game g;
    QVERIFY(g.exposed);
    g.press(QPoint(720, 340));  // 22: a 9 of hearts
    g.press(QPoint(620, 340));  // 23: a 10 of hearts
    g.press(QPoint(520, 340));  // 24: a jack of hearts
    QCOMPARE(g.rules().selection().First, 22);
    QCOMPARE(g.rules().selection().Second, 23);
    QVERIFY(!g.rules().slot(24).Selected);
    QCOMPARE(g.window->counters().Score, 0);
  }

  void emptyStockPlaceHitsNothing() {
    Game g;
    QVERIFY(g.exposed);
    while (g.rules().stockTop() > 28)
      QTest::mouseClick(g.drawButton(), Qt::LeftButton);
    QCOMPARE(g.table()->findPressedSlot(300, 450), 0);
    const int score = g.window->counters().Score;
    g.press(QPoint(300, 450));
    QCOMPARE(g.rules().selection().Count, 0);
    QCOMPARE(g.window->counters().Score, score);
  }

  // Plays a dealt game through three rounds with presses and "Ziehen" alone: kings first,
  // then any pair adding up to 13, else a draw. The expected score is worked out here
  // from the table, independently of the rules' own bookkeeping.
  void playThreeRounds() {
    ClockRandom random;
    random.seed(20261215);
    MainWindow window(TriangleGame(), &random);
    QStringList messages;
    QList<int> handed;
    window.setRoundMessageHandler([&](const QString& text) { messages << text; });
    window.setBestListHandler([&](std::int32_t pending) {
      handed << pending;
      return false;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = static_cast<TriangleTable*>(window.table());
    TriangleRules& rules = table->rules();
    auto* ziehen = window.findChild<QPushButton*>("drawButton");
    window.clock().stop();

    auto coverers = [](int s) {
      int r = 1;
      while (r * (r + 1) / 2 < s)
        ++r;
      return std::pair{s + r, s + r + 1};
    };
    auto freeCards = [&](const TriangleTableState& table) {
      int n = 0;
      for (int s = 1; s <= 21; ++s) {
        const auto [a, b] = coverers(s);
        n += table.Slots[s].State != SlotEmpty && table.Slots[a].State == SlotEmpty &&
             table.Slots[b].State == SlotEmpty;
      }
      return n;
    };
    // Where the press finds each card: the triangle's own place, or the pile's.
    auto press = [&](int slot) {
      using namespace TriangleGeometry;
      const Place place = slot <= LastTriangleSlot   ? TrianglePlaces[slot]
                          : slot <= rules.stockTop() ? StockPlace
                                                     : WastePlace;
      QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(place.x + 35, place.y + 60));
    };

    int expected = 0, bonus = 2, round = 1, steps = 0;
    while (handed.isEmpty() && window.flow().pendingScore() == 0 && ++steps < 5000) {
      QList<int> open;
      for (int k = 1; k <= 28; ++k)
        if (rules.slot(k).State == SlotOpen)
          open << k;
      if (rules.stockTop() > 28)
        open << rules.stockTop();
      if (rules.lastSlot() > rules.stockTop())
        open << rules.stockTop() + 1;
      QList<int> removal;
      for (int a : open)
        if (removal.isEmpty() && IsKing(rules.slot(a).Value))
          removal = {a};
      for (int i = 0; i < open.size() && removal.isEmpty(); ++i)
        for (int j = i + 1; j < open.size() && removal.isEmpty(); ++j)
          if (rules.slot(open[i]).Value % 13 + rules.slot(open[j]).Value % 13 == 13)
            removal = {open[i], open[j]};

      const int roundsBefore = messages.size();
      const bool clearing = removal.contains(1);
      if (removal.isEmpty()) {
        expected += rules.stockTop() > 28 ? -2 : -50;
        QTest::mouseClick(ziehen, Qt::LeftButton);
        Settle();
      } else {
        // Predict before pressing: the table after the removal decides the uncover awards.
        TriangleTableState after = rules.state();
        for (int s : removal)
          after.Slots[s].State = SlotEmpty;
        const int awards = 10 * freeCards(after);
        expected += bonus + awards;
        bonus += 2;
        for (int s : removal)
          press(s);
        Settle();
      }
      if (messages.size() > roundsBefore) {
        ++round;
        bonus = 2;
        if (clearing)
          expected += 500;
        QCOMPARE(window.counters().Round, round);
        window.clock().stop();
      }
      if (handed.isEmpty() && window.flow().pendingScore() == 0)
        QCOMPARE(window.counters().Score, expected);
    }
    QCOMPARE(messages, (QStringList{"Runde 2 starten", "Runde 3 starten"}));
    const int finalScore = handed.isEmpty() ? window.flow().pendingScore() : handed.first();
    QCOMPARE(finalScore, expected);
    QCOMPARE(window.counters().Score, 0);
  }
};

QTEST_MAIN(TriangleViewTest)
#include "tst_triangleview.moc"
