// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The windows on a screen smaller than the main window: 800 x 600, and the same at
// QT_SCALE_FACTOR=3 (a second CTest run of this program), where it is 267 x 200; a
// 1920 x 1080 screen at QT_SCALE_FACTOR=3 (PLACEMENT_SCREEN=1920x1080, a third run),
// 640 x 360; and 640 x 480, too low for the best list as well (a fourth run). The
// application opens as the games open theirs: under a scale factor that makes the window
// too large it is opened again at a smaller one, not below 1; the main window is shown as
// the games show it, shrunk where it still does not fit.
#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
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
#include "TriangleSetUp.h"
#include "TriangleTable.h"
#include "WidgetParts.h"

namespace {

QRect ScreenArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// PLACEMENT_SCREEN, "1920x1080" for example; 800 x 600 without it.
QSize DeviceScreen() {
  const QList<QByteArray> size = qgetenv("PLACEMENT_SCREEN").split('x');
  if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
    return {size[0].toInt(), size[1].toInt()};
  return {800, 600};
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

// Where a widget lies on the screen, through a view that shows its window shrunk.
QRectF OnScreen(const QWidget* widget, const QRectF& local) {
  return {widget->mapToGlobal(local.topLeft()), widget->mapToGlobal(local.bottomRight())};
}

// The client area of `window` (what is on the screen: the window or the view that shows
// it shrunk) and every visible control of `contents` lie inside the screen's area.
void VerifyAllOnScreen(const QWidget* window, const QWidget* contents) {
  const QRectF area = ScreenArea();
  QVERIFY2(area.contains(window->geometry()),
           qPrintable(QStringLiteral("at %1,%2").arg(window->x()).arg(window->y())));
  for (const QWidget* child : contents->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(contents))
      continue;
    QVERIFY2(area.contains(OnScreen(child, QRectF(child->rect()))),
             qPrintable(child->objectName()));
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
  MainWindow window{TriangleGame(), &random};
  std::unique_ptr<QGraphicsView> shrunk;
  int bestListShowings = 0;
  bool exposed = false;  // checked by each test: a fixture cannot stop one

  // With `ownBestList` the window shows its real best list.
  explicit Window(bool ownBestList = false) {
    if (!ownBestList)
      window.setBestListHandler([this](std::int32_t) {
        ++bestListShowings;
        return false;
      });
    shrunk = ShowShrunkIfTooLarge(window);
    if (!shrunk)
      window.show();
    exposed = QTest::qWaitForWindowExposed(onScreen());
  }
  // What the window system shows: the window, or the view that shows it shrunk.
  QWidget* onScreen() { return shrunk ? static_cast<QWidget*>(shrunk.get()) : &window; }

  // A click where `target`'s point `local` shows on the screen.
  void click(QWidget* target, QPoint local) {
    if (!shrunk) {
      QTest::mouseClick(target, Qt::LeftButton, {}, local);
      return;
    }
    QWidget* viewport = shrunk->viewport();
    const QPointF global = target->mapToGlobal(QPointF(local) + QPointF(0.5, 0.5));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(global).toPoint());
  }
  // A context menu asked for where `target`'s point `local` shows on the screen.
  void contextMenu(QWidget* target, QPoint local) {
    QWidget* receiver = shrunk ? shrunk->viewport() : target;
    const QPoint global = target->mapToGlobal(QPointF(local)).toPoint();
    QContextMenuEvent event(QContextMenuEvent::Mouse, receiver->mapFromGlobal(global), global);
    QApplication::sendEvent(receiver, &event);
  }
  // A key as the window system hands it to what is on the screen.
  void key(Qt::Key key) {
    QWidget* target = shrunk ? shrunk.get() : window.focusWidget();
    QTest::keyClick(target ? target : &window, key);
  }

  // Merovan's triangle with only its top card left, an open king.
  TriangleRules& onlyTopKing() {
    auto& rules = static_cast<TriangleTable*>(window.table())->rules();
    LeaveOnlyTopKing(rules);
    window.table()->compose(window.counters());
    return rules;
  }
};

// The sum of the channel differences of two pictures over `area`.
qint64 Difference(const QImage& a, const QImage& b, const QRect& area) {
  qint64 sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
    }
  }
  return sum;
}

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
  // Under a scale factor the frame shrinks with it; in a view that shows it shrunk the
  // frame keeps its size.
  void shrinkToFit_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("insideFrame");
    QTest::newRow("1280 x 800 fits") << QSize(1280, 800) << 1.0 << 1.0;
    QTest::newRow("1024 x 768 fits") << QSize(1024, 768) << 1.0 << 1.0;
    QTest::newRow("800 x 600") << QSize(800, 600) << 0.782 << 0.781;
    QTest::newRow("only too low") << QSize(1920, 600) << 0.923 << 0.918;
    QTest::newRow("exactly the client area, no room for a frame")
        << QSize(1014, 610) << 0.938 << 0.934;
    QTest::newRow("1920 x 1080 at scale 3") << QSize(640, 360) << 0.553 << 0.524;
    QTest::newRow("no room even for the frame") << QSize(6, 30) << 0.005 << 0.0;
  }
  void shrinkToFit() {
    QFETCH(QSize, area);
    QFETCH(double, share);
    QFETCH(double, insideFrame);
    QCOMPARE(ShrinkToFit(MainWindowSize, area), share);
    QCOMPARE(ShrinkInsideFrame(MainWindowSize, area), insideFrame);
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
  // table drawn from the card sheet that suits the device ratio. Where the window fits at
  // the ratio it has, it is shown itself, as always.
  void mainWindowOnScreen() {
    Window w;
    QVERIFY(w.exposed);
    QCOMPARE(w.window.size(), MainWindowSize);
    QCOMPARE(bool(w.shrunk), !WindowFits());
    QCOMPARE(w.window.graphicsProxyWidget() == nullptr, WindowFits());
    VerifyAllOnScreen(w.onScreen(), &w.window);
    auto* table = static_cast<TriangleTable*>(w.window.table());
    using namespace TriangleGeometry;
    std::vector<Place> places{StockPlace, WastePlace};
    for (int k = FirstTriangleSlot; k <= LastTriangleSlot; ++k) {
      if (table->rules().slot(k).State != SlotEmpty)
        places.push_back(TrianglePlaces[k]);
    }
    for (const Place& place : places) {
      const QRectF card = OnScreen(table, QRectF(place.x, place.y, 71, 96));
      QVERIFY2(QRectF(ScreenArea()).contains(card),
               qPrintable(QStringLiteral("%1,%2").arg(place.x).arg(place.y)));
    }
    // Cards from the larger sheet filtered onto a ratio between 1 and 2; shrunk below 1,
    // from the sheet at 1.
    QCOMPARE(table->composed().devicePixelRatio(), WindowFits() ? 2.0 : 1.0);
  }

  // A click lands on the place it shows over, in the view too: just inside the king's
  // left edge it takes the king and ends the round, just outside it misses.
  void clickLandsOnCard_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("taken");
    QTest::newRow("4 px inside the left edge") << 4 << true;
    QTest::newRow("4 px left of it") << -4 << false;
  }
  void clickLandsOnCard() {
    QFETCH(int, dx);
    QFETCH(bool, taken);
    Window w;
    QVERIFY(w.exposed);
    QStringList messages;
    w.window.setRoundMessageHandler([&](const QString& text) { messages << text; });
    TriangleRules& rules = w.onlyTopKing();
    const auto king = TriangleGeometry::TrianglePlaces[TriangleGeometry::FirstTriangleSlot];
    w.click(w.window.table(), QPoint(king.x + dx, king.y + 20));
    QCoreApplication::sendPostedEvents();  // the round's end comes after the press
    QCOMPARE(messages, taken ? QStringList{QStringLiteral("Runde 2 starten")} : QStringList());
    if (!taken)
      QCOMPARE(rules.slot(TriangleGeometry::FirstTriangleSlot).State, SlotOpen);
  }

  // Keys reach the window's controls in their order: Tab from "Neues Spiel" through the
  // others, and Space presses the one that has the focus.
  void keysReachControls() {
    Window w;
    QVERIFY(w.exposed);
    auto* newGame = w.window.findChild<QWidget*>("newGameButton");
    newGame->setFocus();
    QStringList order{newGame->objectName()};
    for (int i = 0; i < 5; ++i) {
      w.key(Qt::Key_Tab);
      order << (w.window.focusWidget() ? w.window.focusWidget()->objectName() : QString());
    }
    QCOMPARE(order, (QStringList{"newGameButton", "bestListButton", "playerNameEdit", "rulesText",
                                 "drawButton", "newGameButton"}));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.window.focusWidget()->objectName(), QStringLiteral("bestListButton"));
    w.key(Qt::Key_Space);
    QCOMPARE(w.bestListShowings, 1);
  }

  // The rules text's context menu opens at the point asked for, as a menu of its own on
  // the screen.
  void rulesTextContextMenu() {
    Window w;
    QVERIFY(w.exposed);
    auto* rules = w.window.findChild<QPlainTextEdit*>("rulesText");
    w.contextMenu(rules->viewport(), QPoint(20, 30));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(!menu->graphicsProxyWidget());
    QCOMPARE(menu->pos(), rules->viewport()->mapToGlobal(QPointF(20, 30)).toPoint());
    menu->close();
  }

  // Esc ends the program from the view as from the window: both close.
  void escapeClosesBoth() {
    Window w;
    QVERIFY(w.exposed);
    w.window.findChild<QWidget*>("newGameButton")->setFocus();
    w.key(Qt::Key_Escape);
    QVERIFY(!w.window.isVisible());
    QVERIFY(!w.onScreen()->isVisible());
  }

  // Shrunk, the table is filtered onto the screen's pixels rather than sampled: what
  // the view shows of a card is nearer to the picture drawn with smoothing than without.
  void shrunkCardsFiltered() {
    Window w;
    QVERIFY(w.exposed);
    if (!w.shrunk)
      QSKIP("the window fits: nothing is shrunk");
    const QImage shown = w.shrunk->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& table = w.window.table()->composed();
    auto drawn = [&](bool smooth) {
      QImage picture(shown.size(), QImage::Format_RGB32);
      picture.fill(Qt::white);
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
      painter.setTransform(w.shrunk->transform());
      painter.drawImage(w.window.table()->pos(), table);
      return picture;
    };
    const auto place = TriangleGeometry::TrianglePlaces[TriangleGeometry::LastTriangleSlot];
    const QRect card = w.shrunk
                           ->mapFromScene(QRectF(w.window.table()->pos() + QPoint(place.x, place.y),
                                                 QSizeF(71, 96)))
                           .boundingRect()
                           .adjusted(2, 2, -2, -2);
    const QImage smooth = drawn(true);
    const QImage sampled = drawn(false);
    const qint64 apart = Difference(smooth, sampled, card);
    QVERIFY(apart > 0);
    const qint64 fromSmooth = Difference(shown, smooth, card);
    QVERIFY2(fromSmooth < apart / 4, qPrintable(QStringLiteral("%1 from the smoothed picture, %2 "
                                                               "between the two")
                                                    .arg(fromSmooth)
                                                    .arg(apart)));
  }

  // The best list as the game shows it: at its place where it fits, otherwise shrunk like
  // the window; either way every control on the screen, and the close box ends it.
  void bestListOnScreen() {
    Window w(true);
    QVERIFY(w.exposed);
    const QSize framed = QSize(451, 441) + FrameAllowance;
    const bool fits =
        framed.width() <= ScreenArea().width() && framed.height() <= ScreenArea().height();
    bool shrunk = fits;  // the answer must set it
    ModalAnswer answer([&](QWidget* modal) {
      auto* dialog = w.window.findChild<BestListDialog*>();
      QVERIFY(dialog);
      shrunk = dialog->graphicsProxyWidget() != nullptr;
      // Another box in the dialog's place would leave the dialog open for good.
      QVERIFY2((modal == dialog) == !shrunk, modal->metaObject()->className());
      if (!shrunk) {
        const QRect frame = dialog->frameGeometry();
        const QRect area = ScreenArea();
        VerifyAxis(frame.left(), frame.width(), 705, area.left(), area.width(), "x");
        VerifyAxis(frame.top(), frame.height(), 48, area.top(), area.height(), "y");
      }
      VerifyAllOnScreen(modal, dialog);
      modal->close();
    });
    w.window.showBestList();
    QVERIFY_ANSWERED(answer);
    QCOMPARE(shrunk, !fits);
    QVERIFY(!w.window.findChild<BestListDialog*>());
  }

  // The round message stands in the screen's centre, not over the main window moved
  // away from it.
  void roundMessageCentred() {
    QApplication::setApplicationName(QStringLiteral("Merovan"));
    Window w;
    QVERIFY(w.exposed);
    w.onScreen()->move(ScreenArea().topLeft());
    QVERIFY(w.onScreen()->frameGeometry().center() != ScreenArea().center());
    w.onlyTopKing();
    QString text;
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      QVERIFY(!box->graphicsProxyWidget());
      text = box->text();
      VerifyCentred(box);
      box->buttons().first()->click();
    });
    const auto king = TriangleGeometry::TrianglePlaces[TriangleGeometry::FirstTriangleSlot];
    w.click(w.window.table(), QPoint(king.x + 35, king.y + 20));
    QCoreApplication::sendPostedEvents();  // the round's end comes after the press
    QVERIFY_ANSWERED(answer);
    QCOMPARE(text, QStringLiteral("Runde 2 starten"));
  }

  void confirmationCentred() {
    Window w;
    QVERIFY(w.exposed);
    QTemporaryDir dir;
    const QString title = QStringLiteral("Merovan");
    BestListDialog dialog({title, title, dir.filePath("mrv.ini"), QString(), 0}, &w.window);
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
  // A data folder of its own: a score file another test left would bring its own boxes.
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
  const std::unique_ptr<QApplication> app = OpenGameApplication(argc, argv);
  PlacementTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_placement.moc"
