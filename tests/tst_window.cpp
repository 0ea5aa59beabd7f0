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
#include "TForm1.h"
#include "TriangleTable.h"

namespace {

struct Window {
  ScriptedRandom random;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>(TriangleSettings(), &random);
  QStringList messages;
  QList<int> bestListScores;

  Window() {
    form->RoundMessage = [this](const QString& text) { messages << text; };
    form->BestListDialog = [this] { bestListScores << form->PendingScore; };
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  template <class T>
  T* Child(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  TriangleRules& Rules() const { return static_cast<TriangleTable*>(form->Table())->Rules; }
  // Leaves only slot 1, a king, on the triangle: the next press on it clears it.
  void PrepareClearing() const {
    for (int k = 2; k <= 28; ++k)
      Rules().Slots[k].State = SlotEmpty;
    Rules().Slots[1].Value = 13;
    Rules().Slots[1].State = SlotOpen;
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
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Merovan"));
    QCOMPARE(w.form->size(), QSize(1014, 610));
    QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
    const auto flags = w.form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    const QString family = QFontDatabase::hasFamily("Verdana") ? "Verdana" : "DejaVu Sans";
    QCOMPARE(w.form->font().family(), family);
    QCOMPARE(QFontInfo(w.form->font()).family(), family);  // the font really in use
    QCOMPARE(w.form->font().pixelSize(), 12);
  }

  void components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // in the window; an empty size is not checked
    QTest::addColumn<QString>("text");
    QTest::newRow("P8") << "P8" << QRect(0, 0, 169, 610) << "";
    QTest::newRow("paint box") << "Paintbox1" << QRect(169, 0, 845, 610) << "";
    QTest::newRow("B1") << "B1" << QRect(16, 24, 137, 25) << "Neues Spiel";
    QTest::newRow("Label4") << "Label4" << QRect(48, 64, 0, 0) << "00:00:00";
    QTest::newRow("Memo1") << "Memo1" << QRect(8, 96, 153, 193) << "";
    QTest::newRow("D2") << "D2" << QRect(16, 296, 137, 25) << "Bestenliste";
    QTest::newRow("Label3") << "Label3" << QRect(16, 336, 0, 0) << "Spielername";
    QTest::newRow("E1") << "E1" << QRect(24, 358, 121, 22) << "";
    QTest::newRow("Button1") << "Button1" << QRect(551, 443, 75, 25) << "Ziehen";
  }
  void components() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Window w;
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
    QCOMPARE(w.Child<QWidget>("P8")->palette().color(QPalette::Window), QColor(240, 240, 240));
    QCOMPARE(w.Child<QWidget>("P6")->palette().color(QPalette::Window), QColor(Qt::white));
    auto* clock = w.Child<QLabel>("Label4");
    QVERIFY(clock->font().bold());
    QCOMPARE(clock->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    const QImage shot = w.form->grab().toImage();
    QCOMPARE(shot.pixelColor(4, 590), QColor(240, 240, 240));
  }

  void rulesText() {
    Window w;
    const QStringList lines = w.Child<QPlainTextEdit>("Memo1")->toPlainText().split('\n');
    const QStringList expected = {"Durch Anklicken der ",
                                  "offenen Karten sind ",
                                  "Paare zu bilden, deren ",
                                  "Summe 13 ist.",
                                  "(As=1, ..., B=11, D=12, ",
                                  "K=13)",
                                  "",
                                  "Gespielt werden ",
                                  "jeweils 3 Runden."};
    QCOMPARE(lines, expected);
  }

  void tabOrder() {
    Window w;
    QWidget* widget = w.Child<QWidget>("B1");
    QStringList order;
    for (int n = 0; n < 6; ++n) {
      order << widget->objectName();
      widget = widget->nextInFocusChain();
      while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"B1", "D2", "E1", "Memo1", "Button1", "B1"}));
  }

  void startUp() {
    Window w;
    QCOMPARE(w.form->Counters.Round, 1);
    QCOMPARE(w.form->Counters.Score, 0);
    QCOMPARE(w.form->GameTitle, QStringLiteral("Merovan"));
    QVERIFY(w.form->Timer5().isActive());
    QCOMPARE(w.form->Timer5().interval(), 1000);
    QCOMPARE(w.Rules().StockTop, 51);
  }

  // The first deal draws 800 numbers; the next deal goes on with the same generator.
  void dealsContinueTheSequence() {
    Window w;
    QCOMPARE(w.random.Draws, 800);
    w.form->B1Click(nullptr);
    QCOMPARE(w.random.Draws, 1600);
  }

  void clockTick() {
    Window w;
    w.form->Timer5Timer();
    QCOMPARE(w.Child<QLabel>("Label4")->text(), QStringLiteral("00:00:01"));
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
    w.form->Counters.ElapsedSeconds = seconds - 1;
    w.form->Timer5Timer();
    QCOMPARE(w.Child<QLabel>("Label4")->text(), label);
  }

  void dealKeepsRunningClock() {
    Window w;
    const int id = w.form->Timer5().timerId();
    w.form->B1Click(nullptr);
    QCOMPARE(w.form->Timer5().timerId(), id);
  }

  void newGameResets() {
    Window w;
    w.form->Counters.Round = 2;
    w.form->Counters.Score = 300;
    w.form->Counters.ElapsedSeconds = 41;
    w.Rules().PassCount = 2;
    w.form->Timer5Timer();
    QTest::mouseClick(w.Child<QPushButton>("B1"), Qt::LeftButton);
    QCOMPARE(w.form->Counters.Score, 0);
    QCOMPARE(w.form->Counters.Round, 1);
    QCOMPARE(w.form->Counters.ElapsedSeconds, 0);
    QCOMPARE(w.Rules().PassCount, 0);
    QCOMPARE(w.Child<QLabel>("Label4")->text(), QStringLiteral("00:00:42"));
    QVERIFY(w.bestListScores.isEmpty());
    w.form->Timer5Timer();
    QCOMPARE(w.Child<QLabel>("Label4")->text(), QStringLiteral("00:00:01"));
  }

  void roundChange() {
    Window w;
    w.form->Counters.Score = 30;
    w.Rules().PassCount = 1;
    w.PrepareClearing();
    w.Rules().PressSlot(1);
    QCOMPARE(w.messages, QStringList{"Runde 2 starten"});
    QCOMPARE(w.form->Counters.Round, 2);
    QCOMPARE(w.form->Counters.Score, 30 + 2 + 500);
    QCOMPARE(w.Rules().PassCount, 0);
    QCOMPARE(w.Rules().RemovalBonus, 2);
    QVERIFY(w.form->Timer5().isActive());
  }

  // The real round message: the game's title as caption, no icon, one "OK".
  void roundMessageBox() {
    QApplication::setApplicationDisplayName(QStringLiteral("Merovan"));
    ScriptedRandom random;
    TForm1 form(TriangleSettings(), &random);
    form.BestListDialog = [] {};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto& rules = static_cast<TriangleTable*>(form.Table())->Rules;
    for (int k = 2; k <= 28; ++k)
      rules.Slots[k].State = SlotEmpty;
    rules.Slots[1].Value = 13;
    rules.Slots[1].State = SlotOpen;
    QStringList seen;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seen << box->windowTitle() << box->text();
      for (QAbstractButton* b : box->buttons())
        seen << b->text();
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QVERIFY(!form.Timer5().isActive());  // the round's time ended with the round
      box->buttons().first()->click();
    });
    rules.PressSlot(1);
    QCOMPARE(seen, (QStringList{"Merovan", "Runde 2 starten", "OK"}));
    QCOMPARE(form.Counters.Round, 2);
    QVERIFY(form.Timer5().isActive());
  }

  // Repaints that arrive while the round message or the best list is open meet the
  // ended round again; each end is acted on once.
  void roundEndActedOnOnce() {
    Window w;
    w.form->RoundMessage = [&](const QString& text) {
      w.messages << text;
      w.form->Repaint();
    };
    w.PrepareClearing();
    w.Rules().PressSlot(1);
    QCOMPARE(w.messages, QStringList{"Runde 2 starten"});
    QCOMPARE(w.form->Counters.Round, 2);
  }

  void gameEndActedOnOnce() {
    Window w;
    w.form->BestListDialog = [&] {
      w.bestListScores << w.form->PendingScore;
      w.form->Repaint();
    };
    w.form->Counters.Round = 3;
    w.form->Counters.Score = 248;
    w.PrepareClearing();
    w.Rules().PressSlot(1);
    QCOMPARE(w.bestListScores, QList<int>{250});
    QCOMPARE(w.form->PendingScore, 0);
    QCOMPARE(w.form->Counters.Score, 0);
  }

  void gameEndWithoutPoints_data() {
    QTest::addColumn<int>("score");
    QTest::newRow("zero") << -2;
    QTest::newRow("negative") << -42;
  }
  void gameEndWithoutPoints() {
    QFETCH(int, score);
    Window w;
    w.form->Counters.Round = 3;
    w.form->Counters.Score = score;
    w.PrepareClearing();
    w.Rules().PressSlot(1);
    QVERIFY(w.bestListScores.isEmpty());
    QCOMPARE(w.form->PendingScore, score + 2);
    QCOMPARE(w.form->Counters.Score, 0);
    QVERIFY(!w.form->Timer5().isActive());
  }

  void bestListButtonKeepsClock() {
    Window w;
    QTest::mouseClick(w.Child<QPushButton>("D2"), Qt::LeftButton);
    QCOMPARE(w.bestListScores, QList<int>{0});
    QVERIFY(w.form->Timer5().isActive());
  }

  void playerName() {
    Window w;
    QTest::keyClicks(w.Child<QLineEdit>("E1"), "Anna");
    QCOMPARE(w.form->PlayerName, QStringLiteral("Anna"));
  }

  void enterDoesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name : {"B1", "D2", "E1", "Memo1", "Button1"}) {
      QTest::newRow(QByteArray(name) + " Return") << name << int(Qt::Key_Return);
      QTest::newRow(QByteArray(name) + " Enter") << name << int(Qt::Key_Enter);
    }
  }
  void enterDoesNothing() {
    QFETCH(QString, name);
    QFETCH(int, key);
    Window w;
    auto* widget = w.form->findChild<QWidget*>(name);
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    const QString memo = w.Child<QPlainTextEdit>("Memo1")->toPlainText();
    QSignalSpy b1(w.Child<QPushButton>("B1"), &QPushButton::clicked);
    QSignalSpy d2(w.Child<QPushButton>("D2"), &QPushButton::clicked);
    QSignalSpy draw(w.Child<QPushButton>("Button1"), &QPushButton::clicked);
    QSignalSpy edit(w.Child<QLineEdit>("E1"), &QLineEdit::returnPressed);
    QTest::keyClick(widget, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(b1.count() + d2.count() + draw.count() + edit.count(), 0);
    QCOMPARE(w.Child<QPlainTextEdit>("Memo1")->toPlainText(), memo);
    QVERIFY(w.form->isVisible());
  }

  void escapeCloses_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"B1", "E1", "Memo1", "Button1"})
      QTest::newRow(name) << name;
  }
  void escapeCloses() {
    QFETCH(QString, name);
    Window w;
    auto* widget = w.form->findChild<QWidget*>(name);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Escape);
    QVERIFY(!w.form->isVisible());
  }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
