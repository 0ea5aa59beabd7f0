// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "FakeRandom.h"
#include "FlowCounters.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "TriangleSetUp.h"
#include "TriangleTable.h"

namespace {

// Tests the triangle game's main window from outside: its layout, clock, keys and buttons, and how
// a round ends. This fixture builds a window on a scripted generator and swaps the round message
// and the best list for handlers that only record what they are given. A test then sets counters
// or the table directly, acts by mouse, key, tick() or refresh(), and reads the results from the
// window, its RoundFlow and the TriangleRules. What follows a round's end is queued, so such tests
// call Settle() after the press before they look at it.
struct Window {
  // Declared before the window, which gets a pointer to it: members are destroyed in reverse
  // order, so the generator outlives its user.
  ScriptedRandom random;
  std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(TriangleGame(), &random);
  QStringList messages;
  QList<int> bestListScores;
  bool exposed = false;  // checked by each test: a fixture cannot stop one

  // Both handlers are in place before show(), so a test that ends a round is not held up by a real
  // message box waiting for a click. They capture this, so the fixture must stay at the address
  // where it was built.
  Window() {
    window->setRoundMessageHandler([this](const QString& text) { messages << text; });
    window->setBestListHandler([this](std::int32_t pending) {
      bestListScores << pending;
      // False means that nothing was saved, which leaves the score pending in the flow. roundEnd
      // relies on this for its pendingAfter values.
      return false;
    });
    window->show();
    exposed = QTest::qWaitForWindowExposed(window.get());
  }
  // Finds a widget by object name at any depth. The result is null if the name is missing or the
  // widget is not a T, and most callers use it unchecked.
  template <class T>
  T* child(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  // The cast holds because the fixture always builds its window with TriangleGame(), whose table
  // is a TriangleTable.
  TriangleRules& rules() const { return static_cast<TriangleTable*>(window->table())->rules(); }
  // A mouse press on the card in a triangle slot, where its top shows.
  void pressSlot(int slot) const {
    const TriangleGeometry::Place place = TriangleGeometry::TrianglePlaces[slot];
    // The next row starts 42 pixels below a card's top, so 20 down still hits the card when others
    // lie over its lower part. This does not call Settle(), so a caller can look at the state
    // before queued work runs.
    QTest::mouseClick(window->table(), Qt::LeftButton, {}, QPoint(place.x + 35, place.y + 20));
  }
  // Changes only the rules' state. Nothing is composed or checked for the round's end until the
  // next action or refresh().
  void setPassCount(int count) const {
    EditTable(rules(), [&](TriangleTableState& table) { table.PassCount = count; });
  }
};

// The widget's top left corner in window coordinates. pos() would be relative to the widget's own
// parent, which is a panel for most of the widgets checked here.
QPoint PlaceIn(QWidget* widget, QWidget* window) {
  return widget->mapTo(window, QPoint(0, 0));
}

}  // namespace

// Slots ending in _data fill the rows for the test of the same name, which then runs once per row.
// Each test builds its own window, so it starts from a fresh first deal whatever ran before it.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowFrame() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.window->windowTitle(), QStringLiteral("Merovan"));
    QCOMPARE(w.window->size(), QSize(1014, 610));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w.window->minimumSize(), w.window->maximumSize());
    const auto flags = w.window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The family asked for is the one really in use: no silent substitution.
    QCOMPARE(QFontInfo(w.window->font()).family(), w.window->font().family());
    QCOMPARE(w.window->font().pixelSize(), 12);
  }

  void components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // in the window; an empty size is not checked
    QTest::addColumn<QString>("text");
    QTest::newRow("sidePanel") << "sidePanel" << QRect(0, 0, 169, 610) << "";
    // The side panel's 169 and the table's 845 pixels add up to the window's width of 1014.
    QTest::newRow("paint box") << "triangleTable" << QRect(169, 0, 845, 610) << "";
    QTest::newRow("newGameButton") << "newGameButton" << QRect(16, 24, 137, 25) << "Neues Spiel";
    QTest::newRow("clockLabel") << "clockLabel" << QRect(48, 64, 0, 0) << "00:00:00";
    QTest::newRow("rulesText") << "rulesText" << QRect(8, 96, 153, 193) << "";
    QTest::newRow("bestListButton") << "bestListButton" << QRect(16, 296, 137, 25) << "Bestenliste";
    QTest::newRow("playerNameLabel") << "playerNameLabel" << QRect(16, 336, 0, 0) << "Spielername";
    QTest::newRow("playerNameEdit") << "playerNameEdit" << QRect(24, 358, 121, 22) << "";
    // The button lies over the table but is not its child: 551 is the table's left edge at 169
    // plus 382.
    QTest::newRow("drawButton") << "drawButton" << QRect(551, 443, 75, 25) << "Ziehen";
  }
  void components() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Window w;
    QVERIFY(w.exposed);
    auto* widget = w.window->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QVERIFY(widget->isVisible());
    QCOMPARE(PlaceIn(widget, w.window.get()), geometry.topLeft());
    if (!geometry.size().isEmpty())
      QCOMPARE(widget->size(), geometry.size());
    // The text column counts only for buttons and labels. For the panels, the table and the text
    // fields neither cast succeeds, and their empty text is not compared.
    if (auto* button = qobject_cast<QPushButton*>(widget))
      QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(widget))
      QCOMPARE(label->text(), text);
  }

  void panelsAndFonts() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.child<QWidget>("sidePanel")->palette().color(QPalette::Window),
             QColor(240, 240, 240));
    QCOMPARE(w.child<QWidget>("background")->palette().color(QPalette::Window), QColor(Qt::white));
    auto* clock = w.child<QLabel>("clockLabel");
    QVERIFY(clock->font().bold());
    QCOMPARE(clock->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Looks at what is really painted, not just at the palette. The point (4, 590) is in the side
    // panel, left of its child widgets, so the bare background shows.
    const QImage shot = w.window->grab().toImage();
    QCOMPARE(shot.pixelColor(4, 590), QColor(240, 240, 240));
  }

  void tabOrder() {
    Window w;
    QVERIFY(w.exposed);
    QWidget* widget = w.child<QWidget>("newGameButton");
    QStringList order;
    // Five widgets take the focus, and the sixth step must arrive at the first again, which shows
    // that the chain closes without a further stop.
    for (int n = 0; n < 6; ++n) {
      order << widget->objectName();
      widget = widget->nextInFocusChain();
      // Qt's focus chain also holds labels, panels and hidden widgets, which Tab passes over, so
      // they are skipped here too.
      while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"newGameButton", "bestListButton", "playerNameEdit", "rulesText",
                                 "drawButton", "newGameButton"}));
  }

  void startUp() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.window->counters().Round, 1);
    QCOMPARE(w.window->counters().Score, 0);
    QCOMPARE(QString::fromUtf8(w.window->game().Title), QStringLiteral("Merovan"));
    QVERIFY(w.window->clock().isActive());
    QCOMPARE(w.window->clock().interval(), 1000);
    // Slots 1 to 28 form the triangle, 29 to 51 are the 23 cards of the stock, and 52 is the first
    // waste card.
    QCOMPARE(w.rules().stockTop(), 51);
  }

  // The first deal draws 800 numbers; the next deal goes on with the same generator.
  void dealsContinueTheSequence() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.random.Draws, 800);
    w.window->dealNextRound();
    QCOMPARE(w.random.Draws, 1600);
  }

  void clockTick() {
    Window w;
    QVERIFY(w.exposed);
    // Calling tick() directly saves waiting a second for the timer. Each tick adds a second and
    // costs a point, so the score goes from 0 to -1.
    w.window->tick();
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), QStringLiteral("00:00:01"));
    QCOMPARE(w.window->counters().Score, -1);
    QCOMPARE(w.window->counters().ElapsedSeconds, 1);
  }

  void clockLabelWraps_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("label");
    QTest::newRow("an hour and a bit") << 3723 << "01:02:03";
    QTest::newRow("last second of the day") << 86399 << "23:59:59";
    QTest::newRow("a full day") << 86400 << "00:00:00";
  }
  void clockLabelWraps() {
    QFETCH(int, seconds);
    QFETCH(QString, label);
    Window w;
    QVERIFY(w.exposed);
    // One second short, because the label is rewritten by the tick that adds the last one. For
    // 3723 the tick goes from 3722 to 1 h, 2 min and 3 s; for 86400 the label starts again at
    // zero.
    SetElapsedSeconds(w.window->flow(), seconds - 1);
    w.window->tick();
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), label);
  }

  void dealKeepsRunningClock() {
    Window w;
    QVERIFY(w.exposed);
    // A timer that is stopped and started again gets a new id, so comparing ids shows a restart
    // that isActive() would hide.
    const int id = w.window->clock().timerId();
    w.window->dealNextRound();
    QCOMPARE(w.window->clock().timerId(), id);
  }

  void newGameResets() {
    Window w;
    QVERIFY(w.exposed);
    w.window->flow().setCounters({.Score = 300, .Round = 2, .ElapsedSeconds = 41});
    w.setPassCount(2);
    // Brings the label to 42 seconds, so that it differs from the counter after the reset.
    w.window->tick();
    QTest::mouseClick(w.child<QPushButton>("newGameButton"), Qt::LeftButton);
    QCOMPARE(w.window->counters().Score, 0);
    QCOMPARE(w.window->counters().Round, 1);
    QCOMPARE(w.window->counters().ElapsedSeconds, 0);
    QCOMPARE(w.rules().passCount(), 0);
    // A new game sets the elapsed time to 0 but leaves the label as it was. The next tick writes
    // it again, from the new count.
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), QStringLiteral("00:00:42"));
    QVERIFY(w.bestListScores.isEmpty());
    w.window->tick();
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), QStringLiteral("00:00:01"));
  }

  // Clearing the triangle (a king in slot 1, worth 2) ends the round. Repaints that
  // arrive while the round message or the best list is open meet the ended round again;
  // each end is acted on once.
  void roundEnd_data() {
    QTest::addColumn<int>("round");
    QTest::addColumn<int>("score");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("offered");  // scores handed to the best list
    QTest::addColumn<int>("scoreAfter");
    QTest::addColumn<int>("pendingAfter");
    const QStringList none;
    QTest::newRow("round 1: message, 500 more")
        << 1 << 30 << QStringList{"Runde 2 starten"} << QList<int>{} << 30 + 2 + 500 << 0;
    // The stand-in list saves nothing, as after the close box: the score stays pending.
    QTest::newRow("round 3 with points: best list")
        << 3 << 248 << none << QList<int>{250} << 0 << 250;
    // The king's 2 points count before the score is judged: -2 + 2 gives 0, with nothing to offer,
    // and -42 + 2 gives -40, which is kept pending but not offered.
    QTest::newRow("round 3 at zero: nothing shown") << 3 << -2 << none << QList<int>{} << 0 << 0;
    QTest::newRow("round 3 below zero: kept pending")
        << 3 << -42 << none << QList<int>{} << 0 << -40;
  }
  void roundEnd() {
    QFETCH(int, round);
    QFETCH(int, score);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, offered);
    QFETCH(int, scoreAfter);
    QFETCH(int, pendingAfter);
    Window w;
    QVERIFY(w.exposed);
    // Replaces the fixture's handlers with ones that refresh while they are still running. The
    // text or score is recorded first, so a round end acted on twice would show as a second entry
    // in the list.
    w.window->setRoundMessageHandler([&](const QString& text) {
      w.messages << text;
      w.window->refresh();
    });
    w.window->setBestListHandler([&](std::int32_t pending) {
      w.bestListScores << pending;
      w.window->refresh();
      return false;
    });
    w.window->flow().setCounters({.Score = score, .Round = round, .ElapsedSeconds = 0});
    w.setPassCount(1);
    // No refresh is needed before the press, because the hit test reads the rules and not the last
    // picture.
    LeaveOnlyTopKing(w.rules());
    w.pressSlot(1);
    Settle();
    QCOMPARE(w.messages, messages);
    QCOMPARE(w.bestListScores, offered);
    QCOMPARE(w.window->counters().Score, scoreAfter);
    QCOMPARE(w.window->flow().pendingScore(), pendingAfter);
    // After round 1 the next deal starts with a fresh pass count and bonus and a running clock.
    // After round 3 nothing is dealt: the round number stays and the clock stands still.
    if (round < 3) {
      QCOMPARE(w.window->counters().Round, round + 1);
      QCOMPARE(w.rules().passCount(), 0);
      QCOMPARE(w.rules().removalBonus(), 2);
      QVERIFY(w.window->clock().isActive());
    } else {
      QCOMPARE(w.window->counters().Round, 3);
      QVERIFY(!w.window->clock().isActive());
    }
  }

  // The real round message: the game's title as caption, no icon, one "OK".
  void roundMessageBox() {
    QApplication::setApplicationDisplayName(QStringLiteral("Merovan"));
    ScriptedRandom random;
    MainWindow window(TriangleGame(), &random);
    // Only the best list is replaced, so the window's own message box opens.
    window.setBestListHandler([](std::int32_t) { return false; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LeaveOnlyTopKing(static_cast<TriangleTable*>(window.table())->rules());
    QStringList seen;
    // Must exist before the press, because the box stays open until its button is clicked, and
    // that click comes from this callback.
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      seen << box->windowTitle() << box->text();
      // Every button's text goes into the list, so the comparison below also fails if there is a
      // second button.
      for (QAbstractButton* b : box->buttons())
        seen << b->text();
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QVERIFY(!window.clock().isActive());  // the round's time ended with the round
      box->buttons().first()->click();
    });
    // The same point that pressSlot(1) uses, written out because this test has no fixture: slot 1
    // lies at (382, 39).
    QTest::mouseClick(window.table(), Qt::LeftButton, {}, QPoint(382 + 35, 39 + 20));
    Settle();
    QVERIFY_ANSWERED(answer);
    QCOMPARE(seen, (QStringList{"Merovan", "Runde 2 starten", "OK"}));
    QCOMPARE(window.counters().Round, 2);
    QVERIFY(window.clock().isActive());
  }

  // Each action composes the table once and checks the round's end once; a press that
  // changes nothing on the table does neither. Identity deal: slot 22 holds a 9, 23 a
  // 10, 24 a jack, 25 a queen, 26 a king, 27 an ace.
  void oneCompositionPerAction_data() {
    QTest::addColumn<QList<int>>("before");  // slots pressed first
    QTest::addColumn<int>("slot");           // then this one; -1 is "Ziehen"
    QTest::addColumn<int>("compositions");
    QTest::addColumn<int>("checks");
    QTest::newRow("select") << QList<int>{} << 22 << 1 << 1;
    QTest::newRow("unselect") << QList<int>{22} << 22 << 1 << 1;
    // A queen and an ace make 12 + 1 = 13, so the second press both selects and removes, yet the
    // table is composed only once.
    QTest::newRow("select a pair, removed at once") << QList<int>{25} << 27 << 1 << 1;
    QTest::newRow("a king, removed at once") << QList<int>{} << 26 << 1 << 1;
    // 9 + 10 is not 13, so both cards stay selected and a third press has nothing to change.
    QTest::newRow("a third card") << QList<int>{22, 23} << 24 << 0 << 0;
    QTest::newRow("a covered card") << QList<int>{} << 1 << 0 << 0;
    QTest::newRow("draw") << QList<int>{} << -1 << 1 << 1;
  }
  void oneCompositionPerAction() {
    QFETCH(QList<int>, before);
    QFETCH(int, slot);
    QFETCH(int, compositions);
    QFETCH(int, checks);
    Window w;
    QVERIFY(w.exposed);
    for (int s : before)
      w.pressSlot(s);
    // QSignalSpy stores signal arguments as QVariant and needs the type registered to record a
    // RoundStanding.
    qRegisterMetaType<RoundStanding>();
    // The spies start after the preparing presses, so they count only the action under test.
    QSignalSpy composed(w.window->table(), &GameTable::composedAnew);
    QSignalSpy checked(&w.window->flow(), &RoundFlow::roundEndChecked);
    if (slot < 0)
      QTest::mouseClick(w.child<QPushButton>("drawButton"), Qt::LeftButton);
    else
      w.pressSlot(slot);
    Settle();
    QCOMPARE(composed.count(), compositions);
    QCOMPARE(checked.count(), checks);
  }

  // The press that clears the round returns before the round message opens; the message
  // opens once, and the next round's deal composes after it.
  void roundMessageAfterThePress() {
    Window w;
    QVERIFY(w.exposed);
    bool inPress = false;
    QList<bool> messageInPress;
    w.window->setRoundMessageHandler([&](const QString& text) {
      w.messages << text;
      messageInPress << inPress;
    });
    LeaveOnlyTopKing(w.rules());
    qRegisterMetaType<RoundStanding>();
    QSignalSpy composed(w.window->table(), &GameTable::composedAnew);
    QSignalSpy checked(&w.window->flow(), &RoundFlow::roundEndChecked);
    inPress = true;
    w.pressSlot(1);
    inPress = false;
    // Nothing has run the event loop since the press, so the table is already composed and the
    // round judged, but the message is still waiting in the queue.
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(composed.count(), 1);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.first().first().value<RoundStanding>(), RoundStanding::Cleared);
    Settle();
    QCOMPARE(w.messages, QStringList{"Runde 2 starten"});
    QCOMPARE(messageInPress, QList<bool>{false});
    QCOMPARE(composed.count(), 2);  // the deal of round 2
    // A second pass through the event loop shows that no further message was left in the queue.
    Settle();
    QCOMPARE(w.messages.size(), 1);
  }

  void bestListButtonKeepsClock() {
    Window w;
    QVERIFY(w.exposed);
    QTest::mouseClick(w.child<QPushButton>("bestListButton"), Qt::LeftButton);
    // Opened by its button in the middle of a round, the list is handed 0, as no score is pending,
    // and the clock goes on because no round has ended.
    QCOMPARE(w.bestListScores, QList<int>{0});
    QVERIFY(w.window->clock().isActive());
  }

  void playerName() {
    Window w;
    QVERIFY(w.exposed);
    QTest::keyClicks(w.child<QLineEdit>("playerNameEdit"), "Anna");
    QCOMPARE(w.window->playerName(), QStringLiteral("Anna"));
  }

  void enterDoesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name :
         {"newGameButton", "bestListButton", "playerNameEdit", "rulesText", "drawButton"}) {
      // QTestData turns the const char* into the QString that the column expects.
      QTest::newRow(QByteArray(name) + " Return") << name << int(Qt::Key_Return);
      QTest::newRow(QByteArray(name) + " Enter") << name << int(Qt::Key_Enter);
    }
  }
  void enterDoesNothing() {
    QFETCH(QString, name);
    QFETCH(int, key);
    Window w;
    QVERIFY(w.exposed);
    auto* widget = w.window->findChild<QWidget*>(name);
    widget->setFocus();
    // Ensures that the key goes to a widget that really has the focus, as it would for a user.
    QVERIFY(widget->hasFocus());
    const QString rulesTextBefore = w.child<QPlainTextEdit>("rulesText")->toPlainText();
    QSignalSpy newGameClicks(w.child<QPushButton>("newGameButton"), &QPushButton::clicked);
    QSignalSpy bestListClicks(w.child<QPushButton>("bestListButton"), &QPushButton::clicked);
    QSignalSpy drawClicks(w.child<QPushButton>("drawButton"), &QPushButton::clicked);
    QSignalSpy nameReturns(w.child<QLineEdit>("playerNameEdit"), &QLineEdit::returnPressed);
    // Qt reports the keypad's Enter with KeypadModifier, so the simulated key carries it too.
    QTest::keyClick(widget, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // One sum covers all four spies, so a click on any of the buttons or a returnPressed from the
    // name field fails the test.
    QCOMPARE(
        newGameClicks.count() + bestListClicks.count() + drawClicks.count() + nameReturns.count(),
        0);
    // Return in a text editor could insert a line break, which no click signal would show.
    QCOMPARE(w.child<QPlainTextEdit>("rulesText")->toPlainText(), rulesTextBefore);
    QVERIFY(w.window->isVisible());
  }

  void escapeCloses_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"newGameButton", "playerNameEdit", "rulesText", "drawButton"})
      QTest::newRow(name) << name;
  }
  void escapeCloses() {
    QFETCH(QString, name);
    Window w;
    QVERIFY(w.exposed);
    auto* widget = w.window->findChild<QWidget*>(name);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Escape);
    // The window can still be asked after closing, because the fixture owns it and closing only
    // hides it.
    QVERIFY(!w.window->isVisible());
  }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
