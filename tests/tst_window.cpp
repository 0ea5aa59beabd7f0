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
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "TriangleTable.h"

namespace {

struct Window {
  ScriptedRandom random;
  std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>(TriangleSettings(), &random);
  QStringList messages;
  QList<int> bestListScores;
  bool exposed = false;  // checked by each test: a fixture cannot stop one

  Window() {
    form->roundMessage = [this](const QString& text) { messages << text; };
    form->openBestList = [this] { bestListScores << form->PendingScore; };
    form->show();
    exposed = QTest::qWaitForWindowExposed(form.get());
  }
  template <class T>
  T* child(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  TriangleRules& rules() const { return static_cast<TriangleTable*>(form->table())->Rules; }
  // Leaves only slot 1, a king, on the triangle: the next press on it clears it.
  void prepareClearing() const {
    for (int k = 2; k <= 28; ++k)
      rules().Slots[k].State = SlotEmpty;
    rules().Slots[1].Value = 13;
    rules().Slots[1].State = SlotOpen;
  }
};

QPoint PlaceIn(QWidget* widget, QWidget* window) {
  return widget->mapTo(window, QPoint(0, 0));
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowFrame() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Merovan"));
    QCOMPARE(w.form->size(), QSize(1014, 610));
    QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
    const auto flags = w.form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // The family asked for is the one really in use: no silent substitution.
    QCOMPARE(QFontInfo(w.form->font()).family(), w.form->font().family());
    QCOMPARE(w.form->font().pixelSize(), 12);
  }

  void components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // in the window; an empty size is not checked
    QTest::addColumn<QString>("text");
    QTest::newRow("sidePanel") << "sidePanel" << QRect(0, 0, 169, 610) << "";
    QTest::newRow("paint box") << "triangleTable" << QRect(169, 0, 845, 610) << "";
    QTest::newRow("newGameButton") << "newGameButton" << QRect(16, 24, 137, 25) << "Neues Spiel";
    QTest::newRow("clockLabel") << "clockLabel" << QRect(48, 64, 0, 0) << "00:00:00";
    QTest::newRow("rulesText") << "rulesText" << QRect(8, 96, 153, 193) << "";
    QTest::newRow("bestListButton") << "bestListButton" << QRect(16, 296, 137, 25) << "Bestenliste";
    QTest::newRow("playerNameLabel") << "playerNameLabel" << QRect(16, 336, 0, 0) << "Spielername";
    QTest::newRow("playerNameEdit") << "playerNameEdit" << QRect(24, 358, 121, 22) << "";
    QTest::newRow("drawButton") << "drawButton" << QRect(551, 443, 75, 25) << "Ziehen";
  }
  void components() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Window w;
    QVERIFY(w.exposed);
    auto* widget = w.form->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QVERIFY(widget->isVisible());
    QCOMPARE(PlaceIn(widget, w.form.get()), geometry.topLeft());
    if (!geometry.size().isEmpty())
      QCOMPARE(widget->size(), geometry.size());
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
    const QImage shot = w.form->grab().toImage();
    QCOMPARE(shot.pixelColor(4, 590), QColor(240, 240, 240));
  }

  void tabOrder() {
    Window w;
    QVERIFY(w.exposed);
    QWidget* widget = w.child<QWidget>("newGameButton");
    QStringList order;
    for (int n = 0; n < 6; ++n) {
      order << widget->objectName();
      widget = widget->nextInFocusChain();
      while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"newGameButton", "bestListButton", "playerNameEdit", "rulesText",
                                 "drawButton", "newGameButton"}));
  }

  void startUp() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.form->Counters.Round, 1);
    QCOMPARE(w.form->Counters.Score, 0);
    QCOMPARE(w.form->GameTitle, QStringLiteral("Merovan"));
    QVERIFY(w.form->clock().isActive());
    QCOMPARE(w.form->clock().interval(), 1000);
    QCOMPARE(w.rules().StockTop, 51);
  }

  // The first deal draws 800 numbers; the next deal goes on with the same generator.
  void dealsContinueTheSequence() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.random.Draws, 800);
    w.form->dealNextRound();
    QCOMPARE(w.random.Draws, 1600);
  }

  void clockTick() {
    Window w;
    QVERIFY(w.exposed);
    w.form->tick();
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), QStringLiteral("00:00:01"));
    QCOMPARE(w.form->Counters.Score, -1);
    QCOMPARE(w.form->Counters.ElapsedSeconds, 1);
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
    w.form->Counters.ElapsedSeconds = seconds - 1;
    w.form->tick();
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), label);
  }

  void dealKeepsRunningClock() {
    Window w;
    QVERIFY(w.exposed);
    const int id = w.form->clock().timerId();
    w.form->dealNextRound();
    QCOMPARE(w.form->clock().timerId(), id);
  }

  void newGameResets() {
    Window w;
    QVERIFY(w.exposed);
    w.form->Counters.Round = 2;
    w.form->Counters.Score = 300;
    w.form->Counters.ElapsedSeconds = 41;
    w.rules().PassCount = 2;
    w.form->tick();
    QTest::mouseClick(w.child<QPushButton>("newGameButton"), Qt::LeftButton);
    QCOMPARE(w.form->Counters.Score, 0);
    QCOMPARE(w.form->Counters.Round, 1);
    QCOMPARE(w.form->Counters.ElapsedSeconds, 0);
    QCOMPARE(w.rules().PassCount, 0);
    QCOMPARE(w.child<QLabel>("clockLabel")->text(), QStringLiteral("00:00:42"));
    QVERIFY(w.bestListScores.isEmpty());
    w.form->tick();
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
    w.form->roundMessage = [&](const QString& text) {
      w.messages << text;
      w.form->refresh();
    };
    w.form->openBestList = [&] {
      w.bestListScores << w.form->PendingScore;
      w.form->refresh();
    };
    w.form->Counters.Round = round;
    w.form->Counters.Score = score;
    w.rules().PassCount = 1;
    w.prepareClearing();
    w.rules().pressSlot(1);
    QCOMPARE(w.messages, messages);
    QCOMPARE(w.bestListScores, offered);
    QCOMPARE(w.form->Counters.Score, scoreAfter);
    QCOMPARE(w.form->PendingScore, pendingAfter);
    if (round < 3) {
      QCOMPARE(w.form->Counters.Round, round + 1);
      QCOMPARE(w.rules().PassCount, 0);
      QCOMPARE(w.rules().RemovalBonus, 2);
      QVERIFY(w.form->clock().isActive());
    } else {
      QCOMPARE(w.form->Counters.Round, 3);
      QVERIFY(!w.form->clock().isActive());
    }
  }

  // The real round message: the game's title as caption, no icon, one "OK".
  void roundMessageBox() {
    QApplication::setApplicationDisplayName(QStringLiteral("Merovan"));
    ScriptedRandom random;
    MainWindow form(TriangleSettings(), &random);
    form.openBestList = [] {};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto& rules = static_cast<TriangleTable*>(form.table())->Rules;
    for (int k = 2; k <= 28; ++k)
      rules.Slots[k].State = SlotEmpty;
    rules.Slots[1].Value = 13;
    rules.Slots[1].State = SlotOpen;
    QStringList seen;
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      seen << box->windowTitle() << box->text();
      for (QAbstractButton* b : box->buttons())
        seen << b->text();
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QVERIFY(!form.clock().isActive());  // the round's time ended with the round
      box->buttons().first()->click();
    });
    rules.pressSlot(1);
    QVERIFY_ANSWERED(answer);
    QCOMPARE(seen, (QStringList{"Merovan", "Runde 2 starten", "OK"}));
    QCOMPARE(form.Counters.Round, 2);
    QVERIFY(form.clock().isActive());
  }

  void bestListButtonKeepsClock() {
    Window w;
    QVERIFY(w.exposed);
    QTest::mouseClick(w.child<QPushButton>("bestListButton"), Qt::LeftButton);
    QCOMPARE(w.bestListScores, QList<int>{0});
    QVERIFY(w.form->clock().isActive());
  }

  void playerName() {
    Window w;
    QVERIFY(w.exposed);
    QTest::keyClicks(w.child<QLineEdit>("playerNameEdit"), "Anna");
    QCOMPARE(w.form->PlayerName, QStringLiteral("Anna"));
  }

  void enterDoesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name :
         {"newGameButton", "bestListButton", "playerNameEdit", "rulesText", "drawButton"}) {
      QTest::newRow(QByteArray(name) + " Return") << name << int(Qt::Key_Return);
      QTest::newRow(QByteArray(name) + " Enter") << name << int(Qt::Key_Enter);
    }
  }
  void enterDoesNothing() {
    QFETCH(QString, name);
    QFETCH(int, key);
    Window w;
    QVERIFY(w.exposed);
    auto* widget = w.form->findChild<QWidget*>(name);
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    const QString memo = w.child<QPlainTextEdit>("rulesText")->toPlainText();
    QSignalSpy b1(w.child<QPushButton>("newGameButton"), &QPushButton::clicked);
    QSignalSpy d2(w.child<QPushButton>("bestListButton"), &QPushButton::clicked);
    QSignalSpy draw(w.child<QPushButton>("drawButton"), &QPushButton::clicked);
    QSignalSpy edit(w.child<QLineEdit>("playerNameEdit"), &QLineEdit::returnPressed);
    QTest::keyClick(widget, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(b1.count() + d2.count() + draw.count() + edit.count(), 0);
    QCOMPARE(w.child<QPlainTextEdit>("rulesText")->toPlainText(), memo);
    QVERIFY(w.form->isVisible());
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
    auto* widget = w.form->findChild<QWidget*>(name);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Escape);
    QVERIFY(!w.form->isVisible());
  }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
