// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ErrorBox.h"
#include "ModalAnswer.h"
#include "ScreenCentredMessageBox.h"

namespace {

// What a caption bar needs at least: the caption in a bold font a quarter larger than the
// box's, beside an icon and three buttons of 32 pixels each.
int CaptionNeeds(const QString& caption, const QFont& boxFont) {
  QFont bold = boxFont;
  bold.setBold(true);
  // The size stays fractional: a box font of 10 points is measured at 12.5.
  bold.setPointSizeF(boxFont.pointSizeF() * 1.25);
  // The 4 counts the icon and the three buttons, so 128 pixels come on top of the caption's own
  // width.
  return QFontMetrics(bold).horizontalAdvance(caption) + 4 * 32;
}

}  // namespace

// Qt Test calls the private slots by name: text() and captionFits() run once for each row of their
// _data() slot, box() runs once.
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
    // A sign at the end does not by itself keep the full stop away: a slash gets one, a hyphen
    // does not.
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
    // ShowErrorBox() is given no caption below, so the title expected there can only come from
    // this name.
    QApplication::setApplicationDisplayName(QStringLiteral("Merovan"));
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    // This has to stand before ShowErrorBox(), which opens the box that the handler reads and
    // closes. The results go to locals because the box may be gone when they are compared.
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons();
      // The click ends the box, so everything is read from it before.
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(nullptr, QStringLiteral("In /x/mrv.ini kann nicht geschrieben werden"));
    QVERIFY_ANSWERED(answer);
    QCOMPARE(title, QStringLiteral("Merovan"));
    QCOMPARE(text, QStringLiteral("In /x/mrv.ini kann nicht geschrieben werden."));
    QCOMPARE(icon, QMessageBox::Critical);
    // Only the count is compared: the buttons belong to the box, and their pointers may no longer
    // be valid here.
    QCOMPARE(buttons.size(), 1);
  }

  // Every box of the games is at least as wide as its caption needs, however short its
  // text, and no wider than the screen.
  void captionFits_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");
    QTest::newRow("round message, Merovan") << "Merovan"
                                            << "round";
    QTest::newRow("round message, Halvorin") << "Halvorin"
                                             << "round";
    QTest::newRow("error box") << "Merovan"
                               << "error";
    // With a caption this long the smaller bound in captionFits() is the screen's width, and as
    // that is the upper bound too, the box must be exactly as wide as the screen.
    QTest::newRow("caption longer than the screen") << QString(400, u'M') << "round";
  }
  void captionFits() {
    QFETCH(QString, caption);
    QFETCH(QString, kind);
    QApplication::setApplicationDisplayName(caption);
    int width = 0;
    int screenWidth = 0;
    QFont font;
    ModalAnswer answer([&](QWidget* modal) {
      width = modal->width();
      screenWidth = modal->screen()->availableGeometry().width();
      font = modal->font();
      // Escape works on a message box whose only button is OK, as it then counts as that button.
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    if (kind == QLatin1String("error")) {
      ShowErrorBox(nullptr, QStringLiteral("Fehler"));
    } else {
      ScreenCentredMessageBox box(QMessageBox::NoIcon, caption, QStringLiteral("Runde 2 starten"),
                                  QMessageBox::Ok);
      box.exec();
    }
    QVERIFY_ANSWERED(answer);
    // On a screen 800 pixels wide, a caption that needs 300 asks for at least 300, one that needs
    // 5000 for 800.
    QVERIFY2(width >= std::min(screenWidth, CaptionNeeds(caption, font)),
             qPrintable(QStringLiteral("%1 pixels wide").arg(width)));
    QVERIFY(width <= screenWidth);
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
