// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Both tables on a screen with two device pixels to a pixel: cards come from the 2x
// sheet, and places and presses stay in pixels.
#include <QApplication>
#include <QtTest>
#include <memory>

#include "CardSheet.h"
#include "FakeRandom.h"
#include "MainWindow.h"
#include "PeaksTable.h"
#include "TriangleTable.h"

namespace {

const QColor White(255, 255, 255);

template <class Table>
struct Game {
  ScriptedRandom random;  // zeros: slot k holds value k
  std::unique_ptr<MainWindow> window;
  Table* table = nullptr;

  explicit Game(const GameInfo& game) {
    window = std::make_unique<MainWindow>(game, &random);
    window->setRoundMessageHandler([](const QString&) {});
    window->setBestListHandler([](std::int32_t) { return false; });
    window->show();
    table = static_cast<Table*>(window->table());
  }
};

// The device pixels of a card drawn at pixel (x, y) equal its cell of the 2x sheet; the
// bottom corners show the white table, the top ones lie over another card.
void VerifyCard2x(const QImage& picture, int x, int y, int cell) {
  const QImage& sheet = CardSheet2x();
  const QPoint from = CellOrigin(cell) * 2, mask = CellOrigin(MaskCell) * 2;
  for (int dy = 0; dy < 192; ++dy) {
    for (int dx = 0; dx < 142; ++dx) {
      const bool corner = sheet.pixelColor(mask.x() + dx, mask.y() + dy) != White;
      if (corner && dy < 4)
        continue;
      const QColor expected = corner ? White : sheet.pixelColor(from.x() + dx, from.y() + dy);
      if (picture.pixelColor(2 * x + dx, 2 * y + dy) != expected)
        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) of the card").arg(dx).arg(dy)));
    }
  }
}

bool HasNavy(const QImage& picture, QRect deviceArea) {
  for (int y = deviceArea.top(); y <= deviceArea.bottom(); ++y)
    for (int x = deviceArea.left(); x <= deviceArea.right(); ++x)
      if (picture.pixelColor(x, y) == QColor(0, 0, 128))
        return true;
  return false;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void triangleTable() {
    Game<TriangleTable> g(TriangleGame());
    QCOMPARE(g.table->devicePixelRatioF(), 2.0);
    const QImage picture = g.table->composed();
    QCOMPARE(picture.size(), QSize(1690, 1220));
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    // Slot 22, the bottom row's rightmost card, at pixel (694, 291) as at ratio 1.
    QCOMPARE(TriangleGeometry::TrianglePlaces[22], (TriangleGeometry::Place{694, 291}));
    VerifyCard2x(picture, 694, 291, 21);
    QVERIFY(HasNavy(picture, QRect(2 * 300, 2 * 543, 2 * 245, 2 * 30)));
  }

  void trianglePresses_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("slot");
    QTest::newRow("column right of the card") << QPoint(765, 340) << 22;
    QTest::newRow("stock") << QPoint(300, 450) << 51;
  }
  void trianglePresses() {
    QFETCH(QPoint, point);
    QFETCH(int, slot);
    Game<TriangleTable> g(TriangleGame());
    QTest::mouseClick(g.table, Qt::LeftButton, {}, point);
    QCOMPARE(g.table->rules().selection().First, slot);
  }

  void peaksTable() {
    Game<PeaksTable> g(PeaksGame());
    const QImage picture = g.table->composed();
    QCOMPARE(picture.size(), QSize(1690, 1220));
    QCOMPARE(PeaksGeometry::TablePlaces[1], (PeaksGeometry::Place{153, 30}));
    QCOMPARE(PeaksGeometry::TablePlaces[28], (PeaksGeometry::Place{753, 255}));
    VerifyCard2x(picture, 753, 255, 27);
    QCOMPARE(PeaksGeometry::StockBackPlace(g.table->rules().stockCount()).x, 302);
    QVERIFY(HasNavy(picture, QRect(2 * 300, 2 * 555, 2 * 245, 2 * 30)));
  }

  void peaksPresses() {
    Game<PeaksTable> g(PeaksGame());
    // Places stay logical at scale 2: the column right of slot 28 still hits it.
    QCOMPARE(g.table->findPressed(824, 300).Slot, 28);
    // A press on the top stock back draws one card: 4 points in all.
    QTest::mouseClick(g.table, Qt::LeftButton, {}, QPoint(340, 450));
    QCOMPARE(g.table->rules().stockCount(), 22);
    QCOMPARE(g.window->counters().Score, -4);
  }
};

int main(int argc, char* argv[]) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  HiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
