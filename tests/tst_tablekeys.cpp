// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Keyboard play on the table and what a screen reader is told about it, on the real
// window (offscreen).
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <climits>
#include <memory>

#include "BestListDialog.h"
#include "CardNames.h"
#include "MainWindow.h"
#include "PeaksTable.h"
#include "PlaceNavigation.h"
#include "TableAccessible.h"
#include "TableKeyboard.h"
#include "TriangleTable.h"

namespace {

enum class Kind { Triangle, Peaks };

// The real window with a seeded deal; the clock never ticks, so points come from
// presses alone.
struct Game {
  ClockRandom random;
  std::unique_ptr<MainWindow> window;
  QStringList messages;

  Game(Kind kind, std::uint64_t seed) {
    random.seed(seed);
    window = std::make_unique<MainWindow>(kind == Kind::Triangle ? TriangleGame() : PeaksGame(),
                                          &random);
    window->setRoundMessageHandler([this](const QString& text) { messages << text; });
    window->setBestListHandler([](std::int32_t) { return false; });
    window->clock().setInterval(INT_MAX);
    window->show();
  }
  GameTable* table() const { return window->table(); }
  TableKeyboard* keyboard() const { return table()->findChild<TableKeyboard*>(); }
  TableReader* reader() const { return table()->findChild<TableReader*>(); }
  QList<TableSpot> spots() const { return table()->spots(); }
  QList<TableSpot> pressable() const {
    QList<TableSpot> result;
    for (const TableSpot& spot : spots())
      if (spot.Pressable)
        result << spot;
    return result;
  }
  const TableSpot* spot(int id) const {
    static TableSpot found;
    for (const TableSpot& s : spots())
      if (s.Id == id)
        return &(found = s);
    return nullptr;
  }
  QWidget* control(const char* name) const { return window->findChild<QWidget*>(name); }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    // A round's end is acted on once the key's handler has returned.
    QCoreApplication::sendPostedEvents();
  }
  QImage shot() const { return window->grab().toImage(); }
};

// The keys that take the focus frame from `from` to `to`, found by a search over the
// steps the navigation offers; empty when `to` cannot be reached.
QList<int> KeysTo(const QList<QRect>& rects, const QList<bool>& faceUp, int from, int to) {
  static const QList<QPair<int, NavigationStep>> steps = {
      {Qt::Key_Left, NavigationStep::Left},  {Qt::Key_Right, NavigationStep::Right},
      {Qt::Key_Up, NavigationStep::Up},      {Qt::Key_Down, NavigationStep::Down},
      {Qt::Key_Home, NavigationStep::First}, {Qt::Key_End, NavigationStep::Last}};
  QList<QList<int>> path(rects.size());
  QList<bool> seen(rects.size(), false);
  QList<int> queue{from};
  seen[from] = true;
  while (!queue.isEmpty()) {
    const int at = queue.takeFirst();
    if (at == to)
      return path[at];
    for (const auto& [key, step] : steps) {
      const int next = NextPlace(rects, at, step, faceUp);
      if (!seen[next]) {
        seen[next] = true;
        path[next] = path[at] + QList<int>{key};
        queue << next;
      }
    }
  }
  return {};
}

// What one player did: a press on a spot (its middle) or a draw.
struct Action {
  bool Draw = false;
  QPoint At;
};

// Merovan's next presses: a king, else a pair adding up to 13, else a draw (empty list).
QList<int> TriangleChoice(const QList<TableSpot>& open) {
  for (const TableSpot& s : open)
    if (IsKing(s.Value))
      return {s.Id};
  for (qsizetype i = 0; i < open.size(); ++i)
    for (qsizetype j = i + 1; j < open.size(); ++j)
      if ((open[i].Value + open[j].Value) % 13 == 0)
        return {open[i].Id, open[j].Id};
  return {};
}

// Halvorin's next press: an open card that fits the waste, else the stock.
QList<int> PeaksChoice(const QList<TableSpot>& open, CardValue waste) {
  for (const TableSpot& s : open)
    if (s.Id != StockSpotId && IsNeighbour(s.Value, waste))
      return {s.Id};
  for (const TableSpot& s : open)
    if (s.Id == StockSpotId)
      return {s.Id};
  return {};
}

class NoRules final : public GameRules {
 public:
  void dealRound(DealKind) override {}
  RoundStanding standing() const override { return RoundStanding::Playing; }
  void layCards(const DealSlots&) override {}
};

// Two pressable places, the second over the middle of the first; it notes each press
// with the route it came by.
class OverlappingTable final : public GameTable {
 public:
  static constexpr int UnderId = 1;
  static constexpr int OverId = 2;
  static constexpr QRect UnderRect{20, 20, 71, 96};
  static constexpr QRect OverRect{40, 50, 71, 96};

  explicit OverlappingTable(QWidget* parent) : GameTable(parent) {}
  GameRules& rules() override { return rules_; }
  QString statusText() const override { return QStringLiteral("0 Punkte"); }

  QList<int> placePresses;
  QList<QPoint> pointPresses;

 protected:
  QList<int> placeOrder() const override { return {UnderId, OverId}; }
  std::optional<TableSpot> spotNow(int id) const override {
    TableSpot spot;
    spot.Id = id;
    spot.Rect = id == UnderId ? UnderRect : OverRect;
    spot.Name = id == UnderId ? QStringLiteral("unten") : QStringLiteral("oben");
    spot.Pressable = true;
    return spot;
  }
  Move pressAt(QPoint point) override {
    pointPresses << point;
    return {};
  }
  Move pressPlace(int id) override {
    placePresses << id;
    return {};
  }
  void paintTable(QImage&, const RoundState&) override {}

 private:
  NoRules rules_;
};

}  // namespace

class TableKeysTest : public QObject {
  Q_OBJECT

  QTemporaryDir dataHome_;

 private slots:
  void initTestCase() {
    QVERIFY(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
  }

  void cardNames_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("first card") << 1 << QStringLiteral("Karo Ass");
    QTest::newRow("hearts seven") << 20 << QStringLiteral("Herz Sieben");
    QTest::newRow("ten") << 36 << QStringLiteral("Pik Zehn");
    QTest::newRow("jack") << 11 << QStringLiteral("Karo Bube");
    QTest::newRow("queen") << 25 << QStringLiteral("Herz Dame");
    QTest::newRow("spades king") << 39 << QStringLiteral("Pik König");
    QTest::newRow("clubs five") << 44 << QStringLiteral("Kreuz Fünf");
    QTest::newRow("last card") << 52 << QStringLiteral("Kreuz König");
    QTest::newRow("no card") << 0 << QString();
  }
  void cardNames() {
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(CardName(value), name);
  }

  // A top card over a row of three, two piles below:
  //        T
  //   B0      B1      B2
  //   P0              P1
  void navigation_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    enum { T, B0, B1, B2, P0, P1 };
    QTest::newRow("right along the row") << int(B0) << int(NavigationStep::Right) << int(B1);
    QTest::newRow("left at the row's end stays") << int(B0) << int(NavigationStep::Left) << int(B0);
    QTest::newRow("up to the only card above") << int(B2) << int(NavigationStep::Up) << int(T);
    QTest::newRow("down straight to a pile") << int(B2) << int(NavigationStep::Down) << int(P1);
    QTest::newRow("down on a tie takes the earlier")
        << int(B1) << int(NavigationStep::Down) << int(P0);
    QTest::newRow("sideways keeps near its row") << int(T) << int(NavigationStep::Right) << int(B1);
    QTest::newRow("nothing below stays") << int(P1) << int(NavigationStep::Down) << int(P1);
    QTest::newRow("up from a pile") << int(P0) << int(NavigationStep::Up) << int(B0);
    QTest::newRow("Home") << int(P1) << int(NavigationStep::First) << int(T);
    QTest::newRow("End") << int(T) << int(NavigationStep::Last) << int(P1);
    QTest::newRow("no focus yet starts at the first") << -1 << int(NavigationStep::Down) << int(T);
  }
  void navigation() {
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, to);
    const QList<QRect> rects = {QRect(104, 0, 71, 96),  QRect(52, 42, 71, 96),
                                QRect(156, 42, 71, 96), QRect(260, 42, 71, 96),
                                QRect(52, 300, 71, 96), QRect(260, 300, 71, 96)};
    QCOMPARE(NextPlace(rects, from, NavigationStep(step)), to);
    QCOMPARE(NextPlace({}, from, NavigationStep(step)), -1);
  }

  // Home and End read the table as a player does: the first and the last card shown face
  // up, from the top row's left to the base row's right. Halvorin's stock, a pile of backs
  // below the left half of the base row, is reached by the arrows, not by End.
  void homeAndEndGoToTheFirstAndLastCard_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("end");
    // Merovan's open cards at the deal are its bottom row, slot 28 at the left.
    QTest::newRow("Merovan: the bottom row's left, the waste")
        << int(Kind::Triangle) << 28 << WasteSpotId;
    QTest::newRow("Halvorin: the base row's ends") << int(Kind::Peaks) << 19 << 28;
  }
  void homeAndEndGoToTheFirstAndLastCard() {
    QFETCH(int, kind);
    QFETCH(int, home);
    QFETCH(int, end);
    Game g(Kind(kind), 5);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.key(Qt::Key_F6);
    g.key(Qt::Key_End);
    QCOMPARE(g.keyboard()->focusedSpot(), end);
    g.key(Qt::Key_Home);
    QCOMPARE(g.keyboard()->focusedSpot(), home);
  }
  // The same on a table of three rows whose last place is a pile of backs; with no card
  // face up at all, Home and End still reach the first and the last place.
  void homeAndEndSkipPilesOfBacks_data() {
    QTest::addColumn<QList<bool>>("faceUp");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    const QList<bool> backsLast{true, true, true, true, true, false};
    QTest::newRow("End before the backs") << backsLast << int(NavigationStep::Last) << 4;
    QTest::newRow("Home") << backsLast << int(NavigationStep::First) << 0;
    QTest::newRow("Home past a first pile of backs")
        << QList<bool>{false, true, true, true, true, true} << int(NavigationStep::First) << 1;
    QTest::newRow("no card face up: End")
        << QList<bool>(6, false) << int(NavigationStep::Last) << 5;
    QTest::newRow("no card face up: Home")
        << QList<bool>(6, false) << int(NavigationStep::First) << 0;
  }
  void homeAndEndSkipPilesOfBacks() {
    QFETCH(QList<bool>, faceUp);
    QFETCH(int, step);
    QFETCH(int, to);
    const QList<QRect> rects = {QRect(104, 0, 71, 96),   QRect(52, 42, 71, 96),
                                QRect(156, 42, 71, 96),  QRect(260, 42, 71, 96),
                                QRect(260, 300, 71, 96), QRect(52, 300, 71, 96)};
    for (const int from : {-1, 0, 3, 5})
      QCOMPARE(NextPlace(rects, from, NavigationStep(step), faceUp), to);
  }

  // F6 takes the focus to the table from any control, and F6, Tab or Shift+Tab there
  // give it back to that control; the frame shows only meanwhile.
  void f6AndTabGiveFocusBack_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("back");
    for (const char* control :
         {"newGameButton", "bestListButton", "playerNameEdit", "rulesText", "drawButton"}) {
      QTest::newRow(qPrintable(QStringLiteral("%1 F6").arg(control)))
          << QString::fromLatin1(control) << int(Qt::Key_F6);
      QTest::newRow(qPrintable(QStringLiteral("%1 Tab").arg(control)))
          << QString::fromLatin1(control) << int(Qt::Key_Tab);
    }
    QTest::newRow("playerNameEdit Shift+Tab")
        << QStringLiteral("playerNameEdit") << int(Qt::Key_Backtab);
  }
  void f6AndTabGiveFocusBack() {
    QFETCH(QString, control);
    QFETCH(int, back);
    Game g(Kind::Triangle, 1);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.control(qPrintable(control))->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), control);
    const QString rules = g.window->findChild<QPlainTextEdit*>("rulesText")->toPlainText();

    g.key(Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), g.table());
    QVERIFY(g.keyboard()->frameShown());
    g.key(back, back == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), control);
    QVERIFY(!g.keyboard()->frameShown());
    QCOMPARE(g.window->findChild<QPlainTextEdit*>("rulesText")->toPlainText(), rules);
    QCOMPARE(g.window->findChild<QLineEdit*>("playerNameEdit")->text(), QString());
  }

  // Tab still goes round the five controls and never stops at the table.
  void tableIsNoTabStop() {
    Game g(Kind::Triangle, 1);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.control("newGameButton")->setFocus();
    QStringList seen;
    for (int i = 0; i < 6; ++i) {
      seen << QApplication::focusWidget()->objectName();
      g.key(Qt::Key_Tab);
    }
    QCOMPARE(seen, QStringList({"newGameButton", "bestListButton", "playerNameEdit", "rulesText",
                                "drawButton", "newGameButton"}));
  }

  // On the table Enter still does nothing and Esc still ends the program.
  void enterAndEscOnTheTable() {
    Game g(Kind::Triangle, 3);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.key(Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), g.table());
    const QImage before = g.table()->composed();
    const int score = g.window->counters().Score;
    g.key(Qt::Key_Return);
    g.key(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(g.table()->composed(), before);
    QCOMPARE(g.window->counters().Score, score);
    QVERIFY(g.window->isVisible());
    g.key(Qt::Key_Escape);
    QVERIFY(!g.window->isVisible());
  }

  // The frame starts on the first place, follows the arrows, Space selects and lets go
  // like a click, and a mouse press elsewhere leaves the frame where it was.
  void arrowsSpaceAndMouse() {
    Game g(Kind::Triangle, 5);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.key(Qt::Key_F6);
    const QList<TableSpot> open = g.pressable();
    QCOMPARE(g.keyboard()->focusedSpot(), open.first().Id);
    g.key(Qt::Key_Right);
    QCOMPARE(g.keyboard()->focusedSpot(), open[1].Id);
    g.key(Qt::Key_End);
    QCOMPARE(g.keyboard()->focusedSpot(), open.last().Id);
    g.key(Qt::Key_Home);
    QCOMPARE(g.keyboard()->focusedSpot(), open.first().Id);

    // Alone, a card that is no king only gets selected.
    QList<int> plain;
    for (const TableSpot& s : open)
      if (!IsKing(s.Value))
        plain << s.Id;
    QVERIFY2(plain.size() >= 2, "the deal needs two open cards that are no kings");
    const int target = plain.first();
    g.keyboard()->focusSpot(target);
    g.key(Qt::Key_Space);
    QVERIFY(g.spot(target)->Selected);
    QCOMPARE(g.keyboard()->focusedSpot(), target);
    g.key(Qt::Key_Space);
    QVERIFY(!g.spot(target)->Selected);

    const TableSpot other = *g.spot(plain.last());
    QTest::mouseClick(g.table(), Qt::LeftButton, {}, other.Rect.center());
    QVERIFY(g.spot(other.Id)->Selected);
    QCOMPARE(g.keyboard()->focusedSpot(), target);
    QCOMPARE(QApplication::focusWidget(), g.table());
  }

  // A press by place, as Space makes it, changes the table, the points and what is said
  // exactly as a mouse press on the middle of that place, in a whole round of each game
  // played on two windows of the same deal side by side.
  void pressByPlaceAsByMouse_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("seed");
    QTest::newRow("Merovan 3") << Kind::Triangle << 3;
    QTest::newRow("Merovan 11") << Kind::Triangle << 11;
    QTest::newRow("Halvorin 3") << Kind::Peaks << 3;
    QTest::newRow("Halvorin 11") << Kind::Peaks << 11;
  }
  void pressByPlaceAsByMouse() {
    QFETCH(Kind, kind);
    QFETCH(int, seed);
    Game byMouse(kind, std::uint64_t(seed));
    Game byKey(kind, std::uint64_t(seed));
    QStringList saidByMouse, saidByKey;
    connect(byMouse.table(), &GameTable::actionDescribed, this,
            [&](const QString& text) { saidByMouse << text; });
    connect(byKey.table(), &GameTable::actionDescribed, this,
            [&](const QString& text) { saidByKey << text; });
    auto same = [](const QList<TableSpot>& a, const QList<TableSpot>& b) {
      if (a.size() != b.size())
        return false;
      for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].Id != b[i].Id || a[i].Rect != b[i].Rect || a[i].Value != b[i].Value ||
            a[i].Name != b[i].Name || a[i].Pressable != b[i].Pressable ||
            a[i].Selected != b[i].Selected || a[i].Covered != b[i].Covered)
          return false;
      }
      return true;
    };
    auto compare = [&](int step, int id) {
      QVERIFY2(same(byMouse.spots(), byKey.spots()),
               qPrintable(QStringLiteral("step %1, place %2").arg(step).arg(id)));
      QCOMPARE(byKey.table()->statusText(), byMouse.table()->statusText());
      QCOMPARE(saidByKey, saidByMouse);
      QCOMPARE(byKey.messages, byMouse.messages);
    };
    QRandomGenerator choose{quint32(seed)};
    int presses = 0;
    // On through the rounds, so that piles of many cards and a stock of one come up.
    for (int step = 0; step < 400; ++step) {
      if (kind == Kind::Triangle && step % 3 == 2) {
        QTest::mouseClick(byMouse.control("drawButton"), Qt::LeftButton);
        QTest::keyClick(byKey.table(), Qt::Key_Z);
        QCoreApplication::sendPostedEvents();
        compare(step, -1);
        continue;
      }
      const QList<TableSpot> open = byMouse.pressable();
      if (open.isEmpty())
        break;
      // Any place, the piles among them, so that pairs, kings, draws and misses all come
      // up.
      const TableSpot target = open[choose.bounded(int(open.size()))];
      QTest::mouseClick(byMouse.table(), Qt::LeftButton, {}, target.Rect.center());
      QCoreApplication::sendPostedEvents();
      byKey.keyboard()->focusSpot(target.Id);
      QCOMPARE(byKey.keyboard()->focusedSpot(), target.Id);
      QTest::keyClick(byKey.table(), Qt::Key_Space);
      QCoreApplication::sendPostedEvents();
      ++presses;
      compare(step, target.Id);
      if (QTest::currentTestFailed())
        return;
    }
    QVERIFY(presses >= 100);
    QVERIFY(!byMouse.messages.isEmpty());
  }

  // The keyboard hands the table the place itself: a place whose middle lies under
  // another is pressed, not the one on top, and no point goes to the hit test, which
  // only the mouse uses.
  void spaceSkipsTheHitTest() {
    QWidget window;
    window.resize(400, 300);
    auto* table = new OverlappingTable(&window);
    table->setGeometry(0, 0, 400, 300);
    auto* keyboard = new TableKeyboard(table);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    table->compose({});
    QTest::keyClick(&window, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), table);
    keyboard->focusSpot(OverlappingTable::UnderId);
    QCOMPARE(keyboard->focusedSpot(), OverlappingTable::UnderId);
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(table->placePresses, QList<int>{OverlappingTable::UnderId});
    QCOMPARE(table->pointPresses, QList<QPoint>{});
    // The mouse on that place's middle meets the card on top, through the hit test.
    QTest::mouseClick(table, Qt::LeftButton, {}, OverlappingTable::UnderRect.center());
    QCOMPARE(table->pointPresses, QList<QPoint>{OverlappingTable::UnderRect.center()});
    QCOMPARE(table->placePresses, QList<int>{OverlappingTable::UnderId});
  }

  // A card that goes hands the frame to the nearest place left.
  void frameFollowsRemovedCard() {
    Game g(Kind::Peaks, 11);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.key(Qt::Key_F6);
    // Draw until an open table card fits the waste, then play it from the keyboard.
    int played = -1;
    for (int draws = 0; draws < 24 && played < 0; ++draws) {
      const QList<int> choice = PeaksChoice(g.pressable(), g.spot(WasteSpotId)->Value);
      QVERIFY(!choice.isEmpty());
      if (choice.first() != StockSpotId)
        played = choice.first();
      g.keyboard()->focusSpot(choice.first());
      const QRect where = g.spot(choice.first())->Rect;
      g.key(Qt::Key_Space);
      if (played >= 0) {
        QVERIFY(!g.spot(played));
        const QList<TableSpot> left = g.pressable();
        QVERIFY(!left.isEmpty());
        const TableSpot* now = g.spot(g.keyboard()->focusedSpot());
        QVERIFY(now && now->Pressable);
        auto distance = [&](QRect r) {
          const QPoint d = r.center() - where.center();
          return d.x() * d.x() + d.y() * d.y();
        };
        for (const TableSpot& s : left)
          QVERIFY2(distance(now->Rect) <= distance(s.Rect), qPrintable(s.Name));
      }
    }
    QVERIFY2(played >= 0, "no card fitted the waste in a whole stock");
  }

  // The frame is a picture of its own over the table: without the focus the window is
  // exactly the mouse player's, with it an orange ring shows round the focused card.
  void frameOnlyWhileFocused_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("Merovan") << int(Kind::Triangle);
    QTest::newRow("Halvorin") << int(Kind::Peaks);
  }
  void frameOnlyWhileFocused() {
    QFETCH(int, kind);
    Game g(Kind(kind), 7);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.control("playerNameEdit")->setFocus();
    const QImage before = g.shot();
    const QImage table = g.table()->composed();
    g.key(Qt::Key_F6);
    g.key(Qt::Key_End);
    const QImage focused = g.shot();
    QVERIFY(focused != before);
    QCOMPARE(g.table()->composed(), table);
    const QRect card = g.spot(g.keyboard()->focusedSpot())->Rect.translated(g.table()->pos());
    QCOMPARE(focused.pixelColor(card.left() - 6, card.center().y()), QColor(255, 128, 0));
    QCOMPARE(focused.pixelColor(card.left() - 8, card.center().y()), QColor(Qt::black));
    QCOMPARE(focused.pixelColor(card.right() + 8, card.top()), QColor(Qt::black));
    g.key(Qt::Key_F6);
    QCOMPARE(g.shot(), before);
  }

  // A whole round from the keyboard alone (F6, arrows, Space and Z), then the same presses
  // by mouse on a second window with the same deal: the same points, rounds and table.
  void wholeRoundByKeys_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("seed");
    QTest::newRow("Merovan 1") << int(Kind::Triangle) << 1;
    QTest::newRow("Merovan 2") << int(Kind::Triangle) << 2;
    QTest::newRow("Halvorin 1") << int(Kind::Peaks) << 1;
    QTest::newRow("Halvorin 2") << int(Kind::Peaks) << 2;
  }
  void wholeRoundByKeys() {
    QFETCH(int, kind);
    QFETCH(int, seed);
    QList<Action> actions;
    int keyScore = 0;
    QImage keyTable;
    QStringList keyMessages;
    {
      Game g(Kind(kind), seed);
      QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
      g.key(Qt::Key_F6);
      QCOMPARE(QApplication::focusWidget(), g.table());
      int presses = 0;
      while (g.messages.isEmpty()) {
        QVERIFY2(++presses < 400, "the round did not end");
        const QList<TableSpot> open = g.pressable();
        const QList<int> choice = Kind(kind) == Kind::Triangle
                                      ? TriangleChoice(open)
                                      : PeaksChoice(open, g.spot(WasteSpotId)->Value);
        if (choice.isEmpty()) {
          QVERIFY2(Kind(kind) == Kind::Triangle, "nothing to press, yet the round goes on");
          g.key(Qt::Key_Z);
          actions << Action{true, {}};
          continue;
        }
        for (const int id : choice) {
          QList<QRect> rects;
          QList<bool> faceUp;
          QList<int> ids;
          for (const TableSpot& s : g.pressable()) {
            rects << s.Rect;
            faceUp << (s.Value != 0 && s.Takeable);
            ids << s.Id;
          }
          const int from = int(ids.indexOf(g.keyboard()->focusedSpot()));
          QVERIFY(from >= 0);
          const QList<int> keys = KeysTo(rects, faceUp, from, int(ids.indexOf(id)));
          QVERIFY2(!keys.isEmpty() || ids[from] == id, "a place cannot be reached with the keys");
          for (const int key : keys)
            g.key(key);
          QCOMPARE(g.keyboard()->focusedSpot(), id);
          actions << Action{false, g.spot(id)->Rect.center()};
          g.key(Qt::Key_Space);
        }
      }
      QCOMPARE(g.messages, QStringList{QStringLiteral("Runde 2 starten")});
      QCOMPARE(g.window->counters().Round, 2);
      keyScore = g.window->counters().Score;
      keyTable = g.table()->composed();
      keyMessages = g.messages;
    }

    Game m(Kind(kind), seed);
    QVERIFY(QTest::qWaitForWindowExposed(m.window.get()));
    for (const Action& action : std::as_const(actions)) {
      if (action.Draw)
        QTest::mouseClick(m.control("drawButton"), Qt::LeftButton);
      else
        QTest::mouseClick(m.table(), Qt::LeftButton, {}, action.At);
      QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(m.messages, keyMessages);
    QCOMPARE(m.window->counters().Score, keyScore);
    QCOMPARE(m.table()->composed(), keyTable);
  }

  // What a screen reader reads: the window, the name field, the clock and the table with
  // a child per card and pile and the status line.
  void readableWindow() {
    Game g(Kind::Peaks, 4);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QAccessibleInterface* accessibleWindow = QAccessible::queryAccessibleInterface(g.window.get());
    QCOMPARE(accessibleWindow->role(), QAccessible::Window);
    QCOMPARE(accessibleWindow->text(QAccessible::Name), QStringLiteral("Halvorin"));
    QVERIFY(accessibleWindow->text(QAccessible::Description).contains(QStringLiteral("F6")));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(g.control("playerNameEdit"))->text(QAccessible::Name),
        QStringLiteral("Spielername"));
    auto* clock = g.window->findChild<QLabel*>("clockLabel");
    QCOMPARE(QAccessible::queryAccessibleInterface(clock)->text(QAccessible::Name),
             QStringLiteral("Spielzeit 00:00:00"));
    g.window->tick();
    QCOMPARE(clock->text(), QStringLiteral("00:00:01"));
    QCOMPARE(QAccessible::queryAccessibleInterface(clock)->text(QAccessible::Name),
             QStringLiteral("Spielzeit 00:00:01"));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g.table());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Kartentisch"));
    // The table lists the frame's stops and the piles, so that its count and a card's
    // position there are the player's; the face-down cards are a list of their own.
    QCOMPARE(table->childCount(), 10 + 2);
    for (int i = 0; i < 10; ++i) {
      QAccessibleInterface* card = table->child(i);
      QCOMPARE(card->role(), QAccessible::ListItem);
      QCOMPARE(table->indexOfChild(card), i);
      QVERIFY(card->text(QAccessible::Name).contains(u' '));
      QVERIFY(card->state().selectable);
    }
    QAccessibleInterface* below = nullptr;
    for (int i = 0; i < accessibleWindow->childCount(); ++i) {
      if (accessibleWindow->child(i)->role() == QAccessible::List)
        below = accessibleWindow->child(i);
    }
    QVERIFY(below);
    QCOMPARE(below->text(QAccessible::Name), QStringLiteral("Karten darunter"));
    QCOMPARE(below->childCount(), 18);
    for (int i = 0; i < 18; ++i) {
      QAccessibleInterface* card = below->child(i);
      QCOMPARE(card->text(QAccessible::Name), QStringLiteral("verdeckte Karte"));
      QCOMPARE(card->parent(), below);
      QCOMPARE(below->indexOfChild(card), i);
      QVERIFY(card->state().disabled);
      QVERIFY(!card->state().selectable);
    }
    QCOMPARE(table->child(10)->text(QAccessible::Name),
             QStringLiteral("Talon: 23 verdeckte Karten"));
    QVERIFY(table->child(11)->text(QAccessible::Name).startsWith(QStringLiteral("Ablage: ")));
    QVERIFY(table->child(11)->text(QAccessible::Name).endsWith(QStringLiteral(", 1 Karte")));
    // The waste is an arrow stop like the stock.
    QVERIFY(table->child(11)->state().selectable);

    // The status line is the window's status bar, with the clock, where a screen reader's
    // status-bar command finds it; the table's count is its places'.
    QAccessibleInterface* statusBar = nullptr;
    for (int i = 0; i < accessibleWindow->childCount(); ++i) {
      if (accessibleWindow->child(i)->role() == QAccessible::StatusBar)
        statusBar = accessibleWindow->child(i);
    }
    QVERIFY(statusBar);
    QCOMPARE(accessibleWindow->indexOfChild(statusBar) >= 0, true);
    QCOMPARE(statusBar->parent()->role(), QAccessible::Window);
    QCOMPARE(statusBar->text(QAccessible::Name),
             QStringLiteral("0 Punkte / Runde 1, Spielzeit 00:00:01"));
    QCOMPARE(QAccessible::queryAccessibleInterface(g.control("rulesText"))->text(QAccessible::Name),
             QStringLiteral("Spielregeln"));
  }

  // The reader's view follows the keyboard: the focused child, the piles' names after a
  // draw, and a card that goes is no child any more. (The events themselves need a
  // platform with accessibility; the AT-SPI test sees them.)
  void readerFollowsTheTable() {
    Game g(Kind::Triangle, 9);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g.table());
    auto childNames = [&] {
      QStringList names;
      for (int i = 0; i < table->childCount(); ++i)
        names << table->child(i)->text(QAccessible::Name);
      return names;
    };
    QCOMPARE(table->childCount(), 7 + 2);
    QVERIFY(!table->focusChild());
    g.key(Qt::Key_F6);
    g.key(Qt::Key_Right);
    const TableSpot focused = *g.spot(g.keyboard()->focusedSpot());
    QCOMPARE(table->focusChild()->text(QAccessible::Name), focused.Name);
    QVERIFY(table->focusChild()->state().focused);

    const QString stockBefore = g.spot(StockSpotId)->Name;
    g.key(Qt::Key_Z);
    QVERIFY(childNames().contains(g.spot(StockSpotId)->Name));
    QVERIFY(!childNames().contains(stockBefore));

    // Play on by keys until a triangle card goes.
    int guard = 0;
    while (g.spots().size() == 30) {
      QVERIFY(++guard < 200);
      const QList<int> choice = TriangleChoice(g.pressable());
      if (choice.isEmpty()) {
        g.key(Qt::Key_Z);
        continue;
      }
      QStringList names;
      for (const int id : choice) {
        if (id < StockSpotId)
          names << g.spot(id)->Name;
        g.keyboard()->focusSpot(id);
        g.key(Qt::Key_Space);
      }
      for (const QString& name : std::as_const(names))
        QVERIFY2(!childNames().contains(name), qPrintable(name));
    }
    int uncovered = 0;
    for (const TableSpot& s : g.spots())
      uncovered += s.Covered ? 0 : 1;
    QCOMPARE(table->childCount(), uncovered);
  }

  // What a screen reader is told after each kind of Merovan move, and the names that
  // carry a card's state, read from the table's own cards.
  void merovanMovesSaid() {
    Game g(Kind::Triangle, 5);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QSignalSpy said(g.reader(), &TableReader::said);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g.table());
    g.key(Qt::Key_F6);
    QList<TableSpot> plain;
    for (const TableSpot& s : g.pressable())
      if (s.Id < StockSpotId && !IsKing(s.Value))
        plain << s;
    // Two open cards that are no kings and do not add up to 13, and a third to press.
    int a = -1, b = -1;
    for (qsizetype i = 0; i < plain.size() && a < 0; ++i)
      for (qsizetype j = i + 1; j < plain.size(); ++j)
        if ((plain[i].Value + plain[j].Value) % 13 != 0) {
          a = int(i), b = int(j);
          break;
        }
    QVERIFY2(a >= 0 && plain.size() >= 3, "the deal needs three open cards that are no kings");
    const int c = int(plain.size()) - 1 == b ? (a == 0 ? 1 : 0) : int(plain.size()) - 1;
    auto press = [&](const TableSpot& spot) {
      g.keyboard()->focusSpot(spot.Id);
      said.clear();
      g.key(Qt::Key_Space);
    };
    auto lastSaid = [&] { return said.isEmpty() ? QString() : said.last().first().toString(); };

    press(plain[a]);
    QCOMPARE(lastSaid(), plain[a].Name + QStringLiteral(" ausgewählt"));
    QCOMPARE(table->focusChild()->text(QAccessible::Name),
             plain[a].Name + QStringLiteral(", ausgewählt"));
    press(plain[b]);
    press(plain[c]);
    // Said in the order they were selected, so the player knows which to let go.
    QCOMPARE(
        lastSaid(),
        QStringLiteral("passt nicht, ausgewählt: %1 und %2").arg(plain[a].Name, plain[b].Name));
    press(plain[b]);
    QCOMPARE(lastSaid(), plain[b].Name + QStringLiteral(" nicht mehr ausgewählt"));
    QCOMPARE(table->focusChild()->text(QAccessible::Name), plain[b].Name);
    press(plain[a]);

    // A covered card reads as covered, in the list of the cards that lie under others.
    QVERIFY(g.spots().first().Covered);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(g.window.get());
    QAccessibleInterface* below = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
      if (window->child(i)->role() == QAccessible::List)
        below = window->child(i);
    QVERIFY(below && below->childCount() > 0);
    QAccessibleInterface* apex = below->child(0);
    QCOMPARE(apex->text(QAccessible::Name), g.spots().first().Name + QStringLiteral(", bedeckt"));

    said.clear();
    g.key(Qt::Key_Z);
    QCOMPARE(lastSaid(),
             QStringLiteral("Ablage: %1, Talon: %2")
                 .arg(CardName(g.spot(WasteSpotId)->Value), CardName(g.spot(StockSpotId)->Value)));

    // Play on until a pair or a king goes: it is said with what went and what opened.
    for (int guard = 0;; ++guard) {
      QVERIFY(guard < 200);
      const QList<int> choice = TriangleChoice(g.pressable());
      if (choice.isEmpty()) {
        g.key(Qt::Key_Z);
        continue;
      }
      const QList<TableSpot> before = g.spots();
      QList<CardValue> gone;
      for (const int id : choice) {
        gone << g.spot(id)->Value;
        press(*g.spot(id));
      }
      QString text = lastSaid();
      QStringList freed;
      for (const TableSpot& was : before) {
        const TableSpot* now = g.spot(was.Id);
        if (was.Id < StockSpotId && was.Covered && now && !now->Covered)
          freed << now->Name;
      }
      for (const CardValue card : gone)
        QVERIFY2(text.contains(CardName(card)), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral(" entfernt")), qPrintable(text));
      for (const QString& name : std::as_const(freed))
        QVERIFY2(text.contains(QStringLiteral("frei: ")) && text.contains(name), qPrintable(text));
      if (!freed.isEmpty())
        break;
    }
  }

  // What a screen reader is told after each kind of Halvorin press. Space on the waste,
  // which is an arrow stop, does what a mouse press there does: it misses and costs.
  void halvorinPressesSaid() {
    Game g(Kind::Peaks, 11);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QSignalSpy said(g.reader(), &TableReader::said);
    g.key(Qt::Key_F6);
    auto lastSaid = [&] { return said.isEmpty() ? QString() : said.last().first().toString(); };

    const QImage table = g.table()->composed();
    const int score = g.window->counters().Score;
    g.keyboard()->focusSpot(WasteSpotId);
    QCOMPARE(g.keyboard()->focusedSpot(), WasteSpotId);
    g.key(Qt::Key_Space);
    QCOMPARE(lastSaid(), QStringLiteral("daneben"));
    const int keyCost = g.window->counters().Score - score;
    QTest::mouseClick(g.table(), Qt::LeftButton, {}, g.spot(WasteSpotId)->Rect.center());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(lastSaid(), QStringLiteral("daneben"));
    QCOMPARE(g.window->counters().Score - score, 2 * keyCost);
    QVERIFY(keyCost < 0);
    QCOMPARE(g.table()->composed(), table);

    bool noFit = false, played = false;
    for (int guard = 0; guard < 24 && !(noFit && played); ++guard) {
      const CardValue waste = g.spot(WasteSpotId)->Value;
      for (const TableSpot& s : g.pressable()) {
        if (s.Id >= StockSpotId || noFit || IsNeighbour(s.Value, waste))
          continue;
        g.keyboard()->focusSpot(s.Id);
        g.key(Qt::Key_Space);
        QCOMPARE(lastSaid(), QStringLiteral("passt nicht"));
        noFit = true;
      }
      const QList<int> choice = PeaksChoice(g.pressable(), waste);
      QVERIFY(!choice.isEmpty());
      const QString name = g.spot(choice.first())->Name;
      g.keyboard()->focusSpot(choice.first());
      g.key(Qt::Key_Space);
      if (choice.first() == StockSpotId) {
        QVERIFY2(lastSaid().startsWith(QStringLiteral("Ablage: ") +
                                       CardName(g.spot(WasteSpotId)->Value) +
                                       QStringLiteral(", Talon: ")),
                 qPrintable(lastSaid()));
      } else {
        QVERIFY2(lastSaid().startsWith(name + QStringLiteral(" auf der Ablage")),
                 qPrintable(lastSaid()));
        played = true;
      }
    }
    QVERIFY(noFit && played);
  }

  // A selected waste card that a draw covers stays selected: the waste says so, and so
  // does the draw.
  void selectedCardUnderADraw() {
    Game g(Kind::Triangle, 4);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QSignalSpy said(g.reader(), &TableReader::said);
    g.key(Qt::Key_F6);
    for (int draws = 0; draws < 24; ++draws) {
      if (!IsKing(g.spot(WasteSpotId)->Value))
        break;
      g.key(Qt::Key_Z);
    }
    const TableSpot top = *g.spot(WasteSpotId);
    QVERIFY(!IsKing(top.Value));
    g.keyboard()->focusSpot(WasteSpotId);
    g.key(Qt::Key_Space);
    QVERIFY(g.spot(WasteSpotId)->Selected);
    g.key(Qt::Key_Z);
    const QString below = QStringLiteral(", darunter ausgewählt: ") + CardName(top.Value);
    QVERIFY2(g.spot(WasteSpotId)->Name.endsWith(below), qPrintable(g.spot(WasteSpotId)->Name));
    QVERIFY(!g.spot(WasteSpotId)->Selected);
    QVERIFY2(said.last().first().toString().contains(QStringLiteral("Ablage: ") +
                                                     CardName(g.spot(WasteSpotId)->Value) + below),
             qPrintable(said.last().first().toString()));
  }

  // An arrow that finds no place says so; the frame stays.
  void blockedArrowSaid() {
    Game g(Kind::Triangle, 3);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QSignalSpy said(g.reader(), &TableReader::said);
    g.key(Qt::Key_F6);
    g.key(Qt::Key_Home);
    const int first = g.keyboard()->focusedSpot();
    said.clear();
    g.key(Qt::Key_Up);
    QCOMPARE(g.keyboard()->focusedSpot(), first);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.last().first().toString(), QStringLiteral("keine Karte in dieser Richtung"));
    said.clear();
    g.key(Qt::Key_Home);
    QCOMPARE(said.size(), 0);
  }

  // A whole Merovan game drawn through by keys: each round's end with how it ended and
  // its points, the passes, the new deals, and the end of a game with no points.
  void roundsAndGameEndSaid() {
    Game g(Kind::Triangle, 2);
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    QSignalSpy said(g.reader(), &TableReader::said);
    QStringList texts;
    // Before the last round, the end is read out with the round message.
    g.window->setRoundMessageHandler([&](const QString& text) {
      g.messages << text;
      texts << g.window->spokenRoundMessage(text);
    });
    g.key(Qt::Key_F6);
    for (int presses = 0; g.messages.size() < 2 || g.window->counters().Round < 3 ||
                          !texts.join(u'|').contains(QStringLiteral("Spiel zu Ende"));
         ++presses) {
      QVERIFY2(presses < 400, qPrintable(texts.join(QStringLiteral(" | "))));
      g.key(Qt::Key_Z);
      for (const QList<QVariant>& args : std::as_const(said))
        texts << args.first().toString();
      said.clear();
    }
    const QString all = texts.join(QStringLiteral(" | "));
    for (int round = 1; round <= 3; ++round) {
      const QRegularExpression end(
          QStringLiteral("Runde %1 zu Ende, Stapel im dritten Durchgang leer: -?\\d+ Punkte%2")
              .arg(round)
              .arg(round < 3 ? QStringLiteral("\\. Runde %1 starten").arg(round + 1) : QString()));
      QVERIFY2(all.contains(end), qPrintable(all));
      // Told once, not also beside the message.
      QCOMPARE(all.count(QStringLiteral("Runde %1 zu Ende").arg(round)), 1);
    }
    QVERIFY2(all.contains(QStringLiteral("Ablage umgedreht, Talon: ")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral(". 0 Punkte / Runde 1/2")), qPrintable(all));
    // Keys pressed before a text is told join it, as the next draw here joins the deal.
    QVERIFY2(all.contains(QRegularExpression(
                 QStringLiteral("Neue Karten gegeben\\.[^|]* 0 Punkte / Runde 2/1"))),
             qPrintable(all));
    QCOMPARE(texts.last(), QStringLiteral("Spiel zu Ende: 0 Punkte"));
  }

  // The best list's rows read as words, not as the TAB-separated text they are painted from.
  void bestListRowsAsWords() {
    QTemporaryDir dir;
    const QString title = QStringLiteral("Merovan");
    BestListDialog dialog({title, title, dir.filePath("mrv.ini"), QStringLiteral("Anna"), 250});
    dialog.reportError = [](const QString& text) { QFAIL(qPrintable(text)); };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QListWidgetItem* row = dialog.findChild<QListWidget*>("rowList")->item(0);
    QVERIFY(row->text().contains(u'\t'));
    const QString spoken = row->data(Qt::AccessibleTextRole).toString();
    QVERIFY2(spoken.startsWith(QStringLiteral("Platz 1: 250 Punkte, ")), qPrintable(spoken));
    QVERIFY2(spoken.endsWith(QStringLiteral(", Anna")), qPrintable(spoken));
    QVERIFY(!spoken.contains(u'\t'));
    // The focus lies on the button bar when the dialog opens: it names the new entry.
    QCOMPARE(dialog.focusWidget()->objectName(), QStringLiteral("buttonBar"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.focusWidget())->text(QAccessible::Name),
             QStringLiteral("Neuer Eintrag: ") + spoken);
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.findChild<QLineEdit*>("nameEdit"))
                 ->text(QAccessible::Name),
             QStringLiteral("Spielername"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.findChild<QListWidget*>("rowList"))
                 ->text(QAccessible::Name),
             QStringLiteral("Bestenliste"));
  }
};

QTEST_MAIN(TableKeysTest)
#include "tst_tablekeys.moc"
