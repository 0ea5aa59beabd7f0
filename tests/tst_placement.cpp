// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Where the windows go on a screen smaller than the main window: 800 x 600, and the same
// at QT_SCALE_FACTOR=3 (a second CTest run of this program), where it is 267 x 200.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "BestListDialog.h"
#include "FakeRandom.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "TriangleTable.h"
#include "WidgetParts.h"

namespace {

QRect ScreenArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window's frame along one axis: inside the area where it fits, as near its wanted
// place as that allows; otherwise starting at the area's start.
void VerifyAxis(int start, int length, int wanted, int areaStart, int areaLength,
                const char* axis) {
  if (length > areaLength) {
    QVERIFY2(start == areaStart, axis);
    return;
  }
  QVERIFY2(start >= areaStart && start + length <= areaStart + areaLength, axis);
  QVERIFY2(start == wanted || start + length == areaStart + areaLength, axis);
}

void VerifyCentred(const QWidget* box) {
  const QPoint offset = box->frameGeometry().center() - ScreenArea().center();
  QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
           qPrintable(QStringLiteral("%1 px right, %2 px down of the screen's centre")
                          .arg(offset.x())
                          .arg(offset.y())));
}

struct Window {
  ScriptedRandom random;
  MainWindow form{TriangleGame(), &random};
  bool exposed = false;  // checked by each test: a fixture cannot stop one

  Window() {
    form.setBestListHandler([](std::int32_t&) {});
    form.show();
    exposed = QTest::qWaitForWindowExposed(&form);
  }
};

}  // namespace

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Both windows are larger than this screen in at least one direction.
    QVERIFY(ScreenArea().width() < 1014 && ScreenArea().height() < 610);
  }

  void placeInside_data() {
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    const QPoint list(705, 48);
    const QSize listSize(451, 441);
    QTest::newRow("fits") << list << listSize << QRect(0, 0, 1280, 800) << list;
    QTest::newRow("too far right") << list << listSize << QRect(0, 0, 800, 600) << QPoint(349, 48);
    QTest::newRow("too low") << list << listSize << QRect(0, 0, 1280, 450) << QPoint(705, 9);
    QTest::newRow("area below a top panel")
        << list << listSize << QRect(0, 60, 1280, 740) << QPoint(705, 60);
    QTest::newRow("larger than the area")
        << QPoint(-107, -5) << QSize(1014, 610) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("larger, area not at the origin")
        << QPoint(705, 48) << QSize(1014, 610) << QRect(100, 50, 600, 500) << QPoint(100, 50);
    QTest::newRow("wider only") << QPoint(-107, 95) << QSize(1014, 610) << QRect(0, 0, 800, 800)
                                << QPoint(0, 95);
  }
  void placeInside() {
    QFETCH(QPoint, wanted);
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(PlaceInside(wanted, size, area), place);
  }

  void mainWindowOnScreen() {
    Window w;
    QVERIFY(w.exposed);
    const QRect frame = w.form.frameGeometry();
    QCOMPARE(frame.topLeft(), ScreenArea().topLeft());
    const auto* newGame = w.form.findChild<QWidget*>("newGameButton");
    QVERIFY(ScreenArea().contains(newGame->mapToGlobal(QPoint(0, 0))));
  }

  void bestListOnScreen() {
    Window w;
    QVERIFY(w.exposed);
    QTemporaryDir dir;
    QString name;
    std::int32_t pending = 0;
    BestListDialog dialog({QStringLiteral("Merovan"), dir.filePath("mrv.ini"), name, pending},
                          &w.form);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect frame = dialog.frameGeometry();
    const QRect area = ScreenArea();
    VerifyAxis(frame.left(), frame.width(), 705, area.left(), area.width(), "x");
    VerifyAxis(frame.top(), frame.height(), 48, area.top(), area.height(), "y");
  }

  // The round message stands in the screen's centre, not over the main window moved
  // away from it.
  void roundMessageCentred() {
    QApplication::setApplicationName(QStringLiteral("Merovan"));
    Window w;
    QVERIFY(w.exposed);
    w.form.move(ScreenArea().topLeft());
    QVERIFY(w.form.frameGeometry().center() != ScreenArea().center());
    auto& rules = static_cast<TriangleTable*>(w.form.table())->rules();
    for (int k = 2; k <= 28; ++k)
      rules.Slots[k].State = SlotEmpty;
    rules.Slots[1].Value = 13;
    rules.Slots[1].State = SlotOpen;
    QString text;
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      text = box->text();
      VerifyCentred(box);
      box->buttons().first()->click();
    });
    QTest::mouseClick(w.form.table(), Qt::LeftButton, {}, QPoint(382 + 35, 39 + 20));
    QCoreApplication::sendPostedEvents();  // the round's end comes after the press
    QVERIFY_ANSWERED(answer);
    QCOMPARE(text, QStringLiteral("Runde 2 starten"));
  }

  void confirmationCentred() {
    Window w;
    QVERIFY(w.exposed);
    QTemporaryDir dir;
    QString name;
    std::int32_t pending = 0;
    BestListDialog dialog({QStringLiteral("Merovan"), dir.filePath("mrv.ini"), name, pending},
                          &w.form);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.frameGeometry().center() != ScreenArea().center());
    QString text;
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      text = box->text();
      VerifyCentred(box);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    dialog.clearList();
    QVERIFY_ANSWERED(answer);
    QCOMPARE(text, QStringLiteral("Wirklich löschen?"));
  }
};

int main(int argc, char* argv[]) {
  // An offscreen screen of 800 x 600 pixels (its default is 800 x 800).
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800,)"
                 R"( "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
    return 1;
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  QApplication app(argc, argv);
  PlacementTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
