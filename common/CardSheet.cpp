/*
 * Blends single cards from a sheet picture into a caller's image, with one sheet for scale 1 and
 * another for scale 2. Each sheet is decoded on the first call that needs it and then kept.
 * Positions and cell origins are in unscaled units, which drawing multiplies by the scale.
 */
#include "CardSheet.h"

#include <QtGlobal>
#include <algorithm>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's initialiser, which the
// static library would otherwise leave out of the program.
static QImage LoadSheet(const char* path, int scale) {
  Q_INIT_RESOURCE(cardsheet);
  QImage image(QString::fromLatin1(path));
  if (image.isNull())
    qFatal("The card picture %s is missing from the resources", path);
  image.setDevicePixelRatio(scale);
  // DrawCard reads the rows as QRgb directly.
  return image.convertToFormat(QImage::Format_RGB32);
}

const QImage& CardSheet() {
  static const QImage sheet = LoadSheet(":/cards/cardsheet.png", 1);
  return sheet;
}

const QImage& CardSheet2x() {
  static const QImage sheet = LoadSheet(":/cards/cardsheet@2x.png", 2);
  return sheet;
}

void DrawCard(QImage& target, int X, int Y, int cell) {
  DrawCard(target, X, Y, cell, 1);
}

void DrawCard(QImage& target, int X, int Y, int cell, int scale) {
  Q_ASSERT(scale == 1 || scale == 2);
  // Rows are written through QRgb pointers, so a pixel must be four bytes wide.
  Q_ASSERT(target.depth() == 32);
  const QImage& sheet = scale == 2 ? CardSheet2x() : CardSheet();
  const int width = CardWidth * scale, height = CardHeight * scale;
  const QPoint from = CellOrigin(cell) * scale, mask = CellOrigin(MaskCell) * scale;
  const int left = X * scale, top = Y * scale;
  // Clips to the target: X = -5 at scale 2 gives left = -10, so columns start at 10, where dst[10]
  // is target column 0. A card wholly outside leaves an empty range.
  const int firstCol = std::max(0, -left), endCol = std::min(width, target.width() - left);
  const int firstRow = std::max(0, -top), endRow = std::min(height, target.height() - top);
  for (int row = firstRow; row < endRow; ++row) {
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(top + row)) + left;
    const auto* m = reinterpret_cast<const QRgb*>(sheet.constScanLine(mask.y() + row)) + mask.x();
    const auto* src = reinterpret_cast<const QRgb*>(sheet.constScanLine(from.y() + row)) + from.x();
    // Mask bits of 1 yield the cell's own; mask bits of 0 keep the old ones only where the cell
    // has 1.
    for (int col = firstCol; col < endCol; ++col)
      dst[col] = (dst[col] | m[col]) & src[col];
  }
}
