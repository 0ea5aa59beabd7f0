// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Makes the card picture from our own vector drawing:
//   cardsheet DIR [--docs DOCS]  writes DIR/cardsheet.png and DIR/cardsheet@2x.png, and the
//                                README pictures into DOCS
//   cardsheet --check DIR        exits 1 when the pictures in DIR differ from what this
//                                drawing makes, so the committed ones cannot drift from it
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "CardSheetGrid.h"
#include "SheetMaker.h"

namespace {

QString SheetFile(int scale) {
  return scale == 1 ? QStringLiteral("cardsheet.png") : QStringLiteral("cardsheet@2x.png");
}

int CountDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      count += p[x] != q[x];
  }
  return count;
}

int Check(const QDir& dir) {
  int failures = 0;
  for (int scale : {1, 2}) {
    const QString path = dir.filePath(SheetFile(scale));
    const QImage stored = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage made = MakeSheet(scale);
    if (stored.size() != made.size()) {
      std::fprintf(stderr, "%s: missing or of the wrong size\n", qPrintable(path));
      ++failures;
    } else if (const int n = CountDifferentPixels(stored, made)) {
      std::fprintf(stderr, "%s: %d pixels differ from the drawing; run cardsheet %s\n",
                   qPrintable(path), n, qPrintable(dir.path()));
      ++failures;
    }
  }
  return failures ? 1 : 0;
}

// Cards laid on a green table as a game draws them, the table showing in their corners.
QImage Table(const QImage& sheet, const QList<int>& cells) {
  constexpr int Gap = 8;
  QImage table(Gap + cells.size() * (CardWidth + Gap), CardHeight + 2 * Gap, QImage::Format_RGB32);
  table.fill(QColor(0, 110, 50));
  const QPoint mask = CellOrigin(MaskCell);
  for (int k = 0; k < cells.size(); ++k) {
    const QPoint from = CellOrigin(cells[k]);
    const int X = Gap + k * (CardWidth + Gap);
    for (int y = 0; y < CardHeight; ++y)
      for (int x = 0; x < CardWidth; ++x) {
        const QRgb under = table.pixel(X + x, Gap + y);
        const QRgb m = sheet.pixel(mask.x() + x, mask.y() + y);
        table.setPixel(X + x, Gap + y, (under | m) & sheet.pixel(from.x() + x, from.y() + y));
      }
  }
  return table;
}

bool WriteDocs(const QDir& docs, const QImage& sheet) {
  // Ace of spades, seven of hearts, ten of diamonds, the clubs' jack, the hearts'
  // queen, the spades' king and the back.
  const QImage table = Table(sheet, {26, 19, 9, 49, 24, 38, BackCell});
  return sheet.save(docs.filePath("cardsheet.png")) &&
         table.scaled(table.size() * 3).save(docs.filePath("cards-enlarged.png"));
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList args = [&] {
    QStringList list;
    for (int k = 1; k < argc; ++k)
      list << QString::fromLocal8Bit(argv[k]);
    return list;
  }();
  if (args.size() == 2 && args[0] == "--check")
    return Check(QDir(args[1]));
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--docs")) {
    std::fprintf(stderr, "usage: cardsheet DIR [--docs DOCS] | cardsheet --check DIR\n");
    return 2;
  }
  const QDir dir(args[0]);
  QImage sheet;
  for (int scale : {1, 2}) {
    const QImage made = MakeSheet(scale);
    if (!made.save(dir.filePath(SheetFile(scale)))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(SheetFile(scale))));
      return 1;
    }
    if (scale == 1)
      sheet = made;
  }
  if (args.size() == 3 && !WriteDocs(QDir(args[2]), sheet)) {
    std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
