// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The windows on a screen smaller than the main window: 800 x 600, and the same at
// QT_SCALE_FACTOR=3 (a second CTest run of this program), where it is 267 x 200; and a
// 1920 x 1080 screen at QT_SCALE_FACTOR=3 (PLACEMENT_SCREEN=1920x1080, a third run),
// 640 x 360. The application opens as the games open theirs: under a scale factor that
// makes the window too large it is opened again at a smaller one, not below 1.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "BestListDialog.h"
#include "FakeRandom.h"
#include "FitToScreen.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "RunGame.h"
#include "TriangleTable.h"
#include "WidgetParts.h"

namespace {

QRect ScreenArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

QSize DeviceScreen() {
  const QByteArray size = qgetenv("PLACEMENT_SCREEN");
  return size == "1920x1080" ? QSize(1920, 1080) : QSize(800, 600);
}

bool WindowFits() {
  return ScreenArea().width() >= MainWindowSize.width() + FrameAllowance.width() &&
         ScreenArea().height() >= MainWindowSize.height() + FrameAllowance.height();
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

// The client area of `window` and every visible control in it lie inside the screen's area.
void VerifyAllOnScreen(const QWidget* window) {
  const QRect area = ScreenArea();
  QVERIFY2(area.contains(window->geometry()),
           qPrintable(QStringLiteral("at %1,%2").arg(window->x()).arg(window->y())));
  for (const QWidget* child : window->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(window))
      continue;
    const QRect place(child->mapToGlobal(QPoint(0, 0)), child->size());
    QVERIFY2(area.contains(place), qPrintable(child->objectName()));
  }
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen->devicePixelRatio();
    if (DeviceScreen().width() >= 1920) {
      // 1920 x 1080 at 3: the factor came down until window and frame fit.
      QVERIFY2(ratio > 1.0 && ratio < 3.0, qPrintable(QString::number(ratio)));
      QVERIFY(WindowFits());
    } else {
      // 800 x 600 holds the window at no factor of 1 or more; the factor is 1 then.
      QCOMPARE(ratio, 1.0);
      QVERIFY(!WindowFits());
    }
  }

  // The share of its size the main window keeps: all where it fits, so nothing changes.
  void shrinkToFit_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("share");
    QTest::newRow("1280 x 800 fits") << QSize(1280, 800) << 1.0;
    QTest::newRow("1024 x 768 fits") << QSize(1024, 768) << 1.0;
    QTest::newRow("800 x 600") << QSize(800, 600) << 0.782;
    QTest::newRow("only too low") << QSize(1920, 600) << 0.923;
    QTest::newRow("exactly the client area, no room for a frame") << QSize(1014, 610) << 0.938;
    QTest::newRow("1920 x 1080 at scale 3") << QSize(640, 360) << 0.553;
  }
  void shrinkToFit() {
    QFETCH(QSize, area);
    QFETCH(double, share);
    QCOMPARE(ShrinkToFit(MainWindowSize, area), share);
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

  // Shrunk as a whole: every control, and every card the table shows, on the screen; the
  // table drawn from the card sheet that suits the device ratio.
  void mainWindowOnScreen() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.form.size(), MainWindowSize);
    if (!WindowFits()) {
      // Too large at a factor of 1: its top-left corner, with the buttons, stays on it.
      QCOMPARE(w.form.frameGeometry().topLeft(), ScreenArea().topLeft());
      const auto* newGame = w.form.findChild<QWidget*>("newGameButton");
      QVERIFY(ScreenArea().contains(newGame->mapToGlobal(QPoint(0, 0))));
      return;
    }
    VerifyAllOnScreen(&w.form);
    auto* table = static_cast<TriangleTable*>(w.form.table());
    using namespace TriangleGeometry;
    std::vector<Place> places{StockPlace, WastePlace};
    for (int k = FirstTriangleSlot; k <= LastTriangleSlot; ++k) {
      if (table->rules().Slots[k].State != SlotEmpty)
        places.push_back(TrianglePlaces[k]);
    }
    for (const Place& place : places) {
      const QRect card(table->mapToGlobal(QPoint(place.x, place.y)), QSize(71, 96));
      QVERIFY2(ScreenArea().contains(card),
               qPrintable(QStringLiteral("%1,%2").arg(place.x).arg(place.y)));
    }
    // Cards from the larger sheet, filtered onto the device pixels.
    QCOMPARE(table->composed().devicePixelRatio(), 2.0);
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
    VerifyAllOnScreen(&dialog);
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
  // An offscreen screen of 800 x 600 pixels (its default is 800 x 800), or 1920 x 1080.
  const QSize device = DeviceScreen();
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1,)"
                                R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                                R"( "dpr": 1}]})")
                     .arg(device.width())
                     .arg(device.height())
                     .toUtf8()) < 0)
    return 1;
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  const std::unique_ptr<QApplication> app = OpenGameApplication(argc, argv);
  PlacementTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
