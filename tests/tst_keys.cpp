// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Real key presses, each sent to whatever has the focus at the time.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "BestListDialog.h"
#include "FakeRandom.h"
#include "MainWindow.h"
#include "TriangleTable.h"

namespace {

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QString();
}

}  // namespace

class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Tab and Shift+Tab pass through the rules text like through any other control, so the
  // keyboard reaches "Ziehen" and a Space there presses it instead of editing the text.
  void tabThroughRulesText() {
    ScriptedRandom random;
    MainWindow window(TriangleGame(), &random);
    window.setRoundMessageHandler([](const QString&) {});
    window.setBestListHandler([](std::int32_t) { return false; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* rules = window.findChild<QPlainTextEdit*>("rulesText");
    const QString text = rules->toPlainText();
    QSignalSpy drawn(window.findChild<QPushButton*>("drawButton"), &QPushButton::clicked);
    window.findChild<QLineEdit*>("playerNameEdit")->setFocus();
    QCOMPARE(FocusName(), QStringLiteral("playerNameEdit"));

    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("rulesText"));
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("drawButton"));
    Press(Qt::Key_Space);
    QCOMPARE(drawn.count(), 1);

    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("rulesText"));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), QStringLiteral("playerNameEdit"));
    QCOMPARE(rules->toPlainText(), text);
  }

  // The context menu shows Enter and Esc beside its entries; the dialog's own handling
  // takes the keys first, so each closes the dialog once and the menu's actions stay idle.
  void bestListKeysCloseOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  }
  void bestListKeysCloseOnce() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTemporaryDir dir;
    const QString title = QStringLiteral("Merovan");
    BestListDialog dialog({title, title, dir.filePath("mrv.ini"), QStringLiteral("Anna"), 250});
    QStringList errors;
    dialog.reportError = [&](const QString& text) { errors << text; };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy closed(&dialog, &QDialog::finished);
    QSignalSpy menuClose(dialog.findChild<QAction*>("closeAction"), &QAction::triggered);
    QSignalSpy menuQuit(dialog.findChild<QAction*>("quitAction"), &QAction::triggered);
    dialog.findChild<QLineEdit*>("nameEdit")->setFocus();
    Press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(menuClose.count() + menuQuit.count(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(errors, QStringList());
    QVERIFY(dialog.listSaved());
  }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
