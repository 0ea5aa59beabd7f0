// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ErrorBox.h"
#include "ModalAnswer.h"

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'x' ist kein gültiger Integerwert"
                            << "'x' ist kein gültiger Integerwert.";
    QTest::newRow("digit") << "Fehler 5"
                           << "Fehler 5.";
    QTest::newRow("umlaut") << QStringLiteral("schön") << QStringLiteral("schön.");
    QTest::newRow("full stop") << "Fertig."
                               << "Fertig.";
    QTest::newRow("closing parenthesis") << "Fehler (5)"
                                         << "Fehler (5)";
    QTest::newRow("exclamation mark") << "Fehler!"
                                      << "Fehler!";
    QTest::newRow("hyphen") << "Fehler -"
                            << "Fehler -";
    QTest::newRow("slash") << "/tmp/"
                           << "/tmp/.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void text() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(text), shown);
  }

  void box() {
    QApplication::setApplicationDisplayName(QStringLiteral("Merovan"));
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons();
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(nullptr, QStringLiteral("In /x/mrv.ini kann nicht geschrieben werden"));
    QVERIFY_ANSWERED(answer);
    QCOMPARE(title, QStringLiteral("Merovan"));
    QCOMPARE(text, QStringLiteral("In /x/mrv.ini kann nicht geschrieben werden."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), 1);
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
