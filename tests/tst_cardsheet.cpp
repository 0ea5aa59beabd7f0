// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <algorithm>

#include "CardSheet.h"

namespace {

// The cut corners, written out here rather than taken from the header, so a wrong
// table there cannot agree with itself.
const QPoint Corners[12] = {{0, 0},  {1, 0},  {0, 1},  {69, 0},  {70, 0},  {70, 1},
                            {0, 94}, {0, 95}, {1, 95}, {70, 94}, {69, 95}, {70, 95}};

constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;

const QImage& Sheet(int scale) {
  return scale == 2 ? CardSheet2x() : CardSheet();
}

// The device pixels of a cell whose one-scale pixel is a corner.
bool InCorner(int dx, int dy, int scale) {
  for (const QPoint& c : Corners)
    if (dx / scale == c.x() && dy / scale == c.y())
      return true;
  return false;
}

// One-scale pixels of the outline, corner cuts included.
QList<QPoint> OutlinePixels() {
  QList<QPoint> list{{1, 1}, {69, 1}, {1, 94}, {69, 94}};
  for (int x = 2; x <= 68; ++x)
    list << QPoint(x, 0) << QPoint(x, 95);
  for (int y = 2; y <= 93; ++y)
    list << QPoint(0, y) << QPoint(70, y);
  return list;
}

bool RedOutline(int cell) {
  // Ace to 10 of diamonds (cells 0..9) and of hearts (13..22).
  return (cell >= 0 && cell <= 9) || (cell >= 13 && cell <= 22);
}

QImage Cell(int cell, int scale) {
  return Sheet(scale).copy(71 * scale * (cell % 8), 96 * scale * (cell / 8), 71 * scale,
                           96 * scale);
}

void AddScales() {
  QTest::addColumn<int>("scale");
  QTest::newRow("1x") << 1;
  QTest::newRow("2x") << 2;
}

// What a game expects after drawing `cell` at (X, Y) onto `before`: the card's pixels,
// except in its 12 corners and outside the picture, where `before` stays.
QImage Expected(const QImage& before, int X, int Y, int cell, int scale) {
  QImage expected = before;
  const QImage card = Cell(cell, scale);
  for (int dy = 0; dy < card.height(); ++dy)
    for (int dx = 0; dx < card.width(); ++dx) {
      const int x = X * scale + dx, y = Y * scale + dy;
      if (x < 0 || y < 0 || x >= before.width() || y >= before.height())
        continue;
      if (!InCorner(dx, dy, scale))
        expected.setPixel(x, y, card.pixel(dx, dy));
    }
  return expected;
}

// Separate marks of ink (8-connected) between the two corner indices, where a pip card
// has its pips and nothing else.
int InkMarksBetweenIndices(const QImage& card, int scale) {
  const QRect area(QPoint(15, 2) * scale, QPoint(56 * scale - 1, 94 * scale - 1));
  const auto ink = [&](int x, int y) {
    const QRgb c = card.pixel(x, y);
    return std::min({qRed(c), qGreen(c), qBlue(c)}) < 160;
  };
  QList<bool> seen(card.width() * card.height(), false);
  int marks = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (seen[y * card.width() + x] || !ink(x, y))
        continue;
      ++marks;
      QList<QPoint> stack{{x, y}};
      seen[y * card.width() + x] = true;
      while (!stack.isEmpty()) {
        const QPoint p = stack.takeLast();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!area.contains(q) || seen[q.y() * card.width() + q.x()] || !ink(q.x(), q.y()))
              continue;
            seen[q.y() * card.width() + q.x()] = true;
            stack << q;
          }
      }
    }
  return marks;
}

}  // namespace

class CardSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetSizeAndFormat_data() { AddScales(); }
  void sheetSizeAndFormat() {
    QFETCH(int, scale);
    QCOMPARE(Sheet(scale).size(), QSize(568, 672) * scale);
    // DrawCard reads the rows as QRgb.
    QCOMPARE(Sheet(scale).format(), QImage::Format_RGB32);
  }

  // The games carry the picture's pixels, unpacked from the PNGs at build time; they
  // must be the PNGs' pixels exactly, in order and colour.
  void sheetIsTheCommittedPicture_data() { AddScales(); }
  void sheetIsTheCommittedPicture() {
    QFETCH(int, scale);
    const QString png =
        QStringLiteral(CARD_PICTURE_FOLDER) +
        (scale == 1 ? QStringLiteral("/cardsheet.png") : QStringLiteral("/cardsheet@2x.png"));
    const QImage committed = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!committed.isNull(), qPrintable(png));
    QCOMPARE(Sheet(scale).devicePixelRatio(), qreal(scale));
    QImage loaded = Sheet(scale);
    loaded.setDevicePixelRatio(1);
    QVERIFY(loaded == committed);
  }

  void maskIsBlackExactlyInTheCorners_data() { AddScales(); }
  void maskIsBlackExactlyInTheCorners() {
    QFETCH(int, scale);
    const QImage mask = Cell(54, scale);
    QCOMPARE(mask.size(), QSize(71, 96) * scale);
    int black = 0;
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) {
        const QRgb expected = InCorner(x, y, scale) ? Black : White;
        if (mask.pixel(x, y) != expected)
          QFAIL(qPrintable(
              QString("mask pixel (%1, %2) is %3").arg(x).arg(y).arg(mask.pixel(x, y), 0, 16)));
        black += mask.pixel(x, y) == Black;
      }
    QCOMPARE(black, 12 * scale * scale);
  }

  // Faces, back and spare are white under the mask's black pixels, the white cell is
  // white throughout; otherwise a drawn card would tint the table in its corners.
  void cardsAreWhiteUnderTheMask_data() { AddScales(); }
  void cardsAreWhiteUnderTheMask() {
    QFETCH(int, scale);
    for (int cell = 0; cell <= 53; ++cell) {
      const QImage card = Cell(cell, scale);
      for (const QPoint& c : Corners)
        for (int d = 0; d < scale * scale; ++d) {
          const int x = c.x() * scale + d % scale, y = c.y() * scale + d / scale;
          if (card.pixel(x, y) != White)
            QFAIL(qPrintable(QString("cell %1 at (%2, %3)").arg(cell).arg(x).arg(y)));
        }
    }
    const QImage white = Cell(55, scale);
    for (int y = 0; y < white.height(); ++y)
      for (int x = 0; x < white.width(); ++x)
        QCOMPARE(white.pixel(x, y), White);
  }

  void outlineColourByCell_data() { AddScales(); }
  void outlineColourByCell() {
    QFETCH(int, scale);
    const QList<QPoint> outline = OutlinePixels();
    QRgb red = 0;
    for (int cell = 0; cell <= 53; ++cell) {
      const QImage card = Cell(cell, scale);
      const QRgb colour = card.pixel(2 * scale, 0);
      if (RedOutline(cell)) {
        QVERIFY2(qRed(colour) >= 150 && qGreen(colour) < 60 && qBlue(colour) < 60,
                 qPrintable(QString("cell %1 outline %2").arg(cell).arg(colour, 0, 16)));
        if (!red)
          red = colour;
        QCOMPARE(colour, red);  // one red for every red card
      } else {
        QVERIFY2(colour == Black,
                 qPrintable(QString("cell %1 outline %2").arg(cell).arg(colour, 0, 16)));
      }
      // The whole outline, every device pixel of it, in that one colour: a stroke that
      // is antialiased or a pixel too far in shows here.
      for (const QPoint& p : outline)
        for (int d = 0; d < scale * scale; ++d) {
          const int x = p.x() * scale + d % scale, y = p.y() * scale + d / scale;
          if (card.pixel(x, y) != colour)
            QFAIL(qPrintable(QString("cell %1 outline at (%2, %3)").arg(cell).arg(x).arg(y)));
        }
      // Just inside the corner cut the card is its own white paper again.
      QCOMPARE(card.pixel(2 * scale, 2 * scale), White);
    }
  }

  void noTwoCellsAlike_data() { AddScales(); }
  void noTwoCellsAlike() {
    QFETCH(int, scale);
    QList<QImage> cells;
    for (int cell = 0; cell <= 55; ++cell)
      cells << Cell(cell, scale);
    for (int a = 0; a < cells.size(); ++a)
      for (int b = a + 1; b < cells.size(); ++b)
        QVERIFY2(cells[a] != cells[b],
                 qPrintable(QString("cells %1 and %2 are alike").arg(a).arg(b)));
  }

  // The 2x sheet shows the same card in each cell: shrunk to one scale, each of its
  // cells is nearest to the one-scale cell of the same number. A shifted or reordered
  // 2x sheet fails this.
  void doubleSheetMatchesSingle() {
    QList<QImage> single, shrunk;
    for (int cell = 0; cell <= 53; ++cell) {
      single << Cell(cell, 1);
      QImage two = Cell(cell, 2);
      QImage small(71, 96, QImage::Format_RGB32);
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) {
          int r = 0, g = 0, b = 0;
          for (int d = 0; d < 4; ++d) {
            const QRgb q = two.pixel(2 * x + d % 2, 2 * y + d / 2);
            r += qRed(q), g += qGreen(q), b += qBlue(q);
          }
          small.setPixel(x, y, qRgb(r / 4, g / 4, b / 4));
        }
      shrunk << small;
    }
    const auto distance = [](const QImage& a, const QImage& b) {
      qint64 sum = 0;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 71; ++x) {
          const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
          sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
      return sum;
    };
    for (int cell = 0; cell <= 53; ++cell) {
      const qint64 own = distance(shrunk[cell], single[cell]);
      for (int other = 0; other <= 53; ++other)
        if (other != cell && distance(shrunk[cell], single[other]) <= own)
          QFAIL(qPrintable(QString("2x cell %1 looks more like cell %2").arg(cell).arg(other)));
    }
  }

  // Ace to 10 show as many pips as their rank, in every suit and at both scales.
  void pipCardsShowTheirRank_data() {
    QTest::addColumn<int>("rank");
    for (int rank = 1; rank <= 10; ++rank)
      QTest::addRow("rank %d", rank) << rank;
  }
  void pipCardsShowTheirRank() {
    QFETCH(int, rank);
    for (int scale : {1, 2})
      for (int suit = 0; suit < 4; ++suit) {
        const int cell = 13 * suit + rank - 1;
        QCOMPARE(InkMarksBetweenIndices(Cell(cell, scale), scale), rank);
      }
  }

  void drawsFromTheTabledPlace_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("value 1") << 0 << QPoint(0, 0);
    QTest::newRow("value 13") << 12 << QPoint(284, 96);
    QTest::newRow("value 14") << 13 << QPoint(355, 96);
    QTest::newRow("value 27") << 26 << QPoint(142, 288);
    QTest::newRow("value 40") << 39 << QPoint(497, 384);
    QTest::newRow("value 52") << 51 << QPoint(213, 576);
    QTest::newRow("back") << 52 << QPoint(284, 576);
  }
  void drawsFromTheTabledPlace() {
    QFETCH(int, cell);
    QFETCH(QPoint, place);
    for (int scale : {1, 2}) {
      QImage target(QSize(100, 120) * scale, QImage::Format_RGB32);
      target.setDevicePixelRatio(scale);
      target.fill(White);
      if (scale == 1)
        DrawCard(target, 10, 20, cell);
      else
        DrawCard(target, 10, 20, cell, 2);
      const QRect drawn(QPoint(10, 20) * scale, QSize(71, 96) * scale);
      QCOMPARE(target.copy(drawn), Sheet(scale).copy(QRect(place * scale, drawn.size())));
      // Nothing outside the card's rectangle changed.
      for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
          if (!drawn.contains(x, y) && target.pixel(x, y) != White)
            QFAIL(qPrintable(
                QString("%1x: pixel (%2, %3) outside the card").arg(scale).arg(x).arg(y)));
    }
  }

  // The table shows through exactly the 12 corner pixels; everywhere else the card
  // replaces it.
  void cornersShowTheTable_data() {
    QTest::addColumn<QRgb>("table");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("scale");
    QTest::newRow("blue, ace of diamonds") << QRgb(0xff0000ff) << 0 << 1;
    QTest::newRow("blue, king of spades") << QRgb(0xff0000ff) << 38 << 1;
    QTest::newRow("blue, back") << QRgb(0xff0000ff) << 52 << 1;
    QTest::newRow("blue, king of spades, 2x") << QRgb(0xff0000ff) << 38 << 2;
    QTest::newRow("white, queen of hearts") << White << 23 << 1;
    QTest::newRow("white, queen of hearts, 2x") << White << 23 << 2;
  }
  void cornersShowTheTable() {
    QFETCH(QRgb, table);
    QFETCH(int, cell);
    QFETCH(int, scale);
    QImage target(QSize(90, 110) * scale, QImage::Format_RGB32);
    target.fill(table);
    DrawCard(target, 7, 5, cell, scale);
    int tableShows = 0;
    for (int dy = 0; dy < 96 * scale; ++dy)
      for (int dx = 0; dx < 71 * scale; ++dx) {
        const QRgb got = target.pixel(7 * scale + dx, 5 * scale + dy);
        const QRgb want = InCorner(dx, dy, scale) ? table : Cell(cell, scale).pixel(dx, dy);
        if (got != want)
          QFAIL(qPrintable(
              QString("(%1, %2) is %3, not %4").arg(dx).arg(dy).arg(got, 0, 16).arg(want, 0, 16)));
        tableShows += got == table;
      }
    if (table != White)
      QCOMPARE(tableShows, 12 * scale * scale);
  }

  // A card laid over another shows the lower card in its corners: here its left
  // corners sit on the lower card's black left edge.
  void cornersShowTheLowerCard_data() { AddScales(); }
  void cornersShowTheLowerCard() {
    QFETCH(int, scale);
    QImage target(QSize(120, 180) * scale, QImage::Format_RGB32);
    target.fill(0xff008000);
    DrawCard(target, 10, 10, 38, scale);  // king of spades
    const QImage before = target;
    DrawCard(target, 10, 60, 14, scale);  // two of hearts, 50 pixels lower
    QCOMPARE(target, Expected(before, 10, 60, 14, scale));
    QCOMPARE(target.pixel(10 * scale, 60 * scale), Black);  // the king's edge
    QCOMPARE(target.pixel(10 * scale, 61 * scale), Black);
  }

  void clippedAtTheEdges_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("scale");
    QTest::newRow("over the top-left corner") << QPoint(-30, -40) << 1;
    QTest::newRow("over the bottom-right corner") << QPoint(60, 80) << 1;
    QTest::newRow("over the left edge only") << QPoint(-70, 10) << 1;
    QTest::newRow("wholly outside") << QPoint(-100, 200) << 1;
    QTest::newRow("just off the right edge") << QPoint(100, 0) << 1;
    QTest::newRow("over the top-left corner, 2x") << QPoint(-30, -40) << 2;
    QTest::newRow("over the bottom-right corner, 2x") << QPoint(60, 80) << 2;
  }
  void clippedAtTheEdges() {
    QFETCH(QPoint, at);
    QFETCH(int, scale);
    QImage target(QSize(100, 120) * scale, QImage::Format_RGB32);
    target.fill(0xff808080);
    const QImage before = target;
    DrawCard(target, at.x(), at.y(), 44, scale);
    QCOMPARE(target, Expected(before, at.x(), at.y(), 44, scale));
  }
};

QTEST_APPLESS_MAIN(CardSheetTest)
#include "tst_cardsheet.moc"
