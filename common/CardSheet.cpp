#include "CardSheet.h"

#include <QPainter>

#include "Card.h"

// Placeholder sheet until the real art lands: plain outlined cards with the mask.
const QImage& CardSheet() {
  static const QImage sheet = [] {
    QImage image(568, 672, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int cell = 0; cell < 54; ++cell) {
      const int x = 71 * (cell % 8), y = 96 * (cell / 8);
      p.setPen(Qt::black);
      p.drawRect(x, y, 70, 95);
      p.drawText(QRect(x, y, 71, 96), Qt::AlignCenter, QString::number(cell + 1));
    }
    p.end();
    const int mx = 426, my = 576;
    for (int y = my; y < my + 96; ++y)
      for (int x = mx; x < mx + 71; ++x) image.setPixel(x, y, 0xffffffff);
    const int corners[12][2] = {{0, 0},  {1, 0},  {0, 1},  {69, 0}, {70, 0},  {70, 1},
                                {0, 94}, {0, 95}, {1, 95}, {70, 94}, {69, 95}, {70, 95}};
    for (const auto& c : corners) image.setPixel(mx + c[0], my + c[1], 0xff000000);
    return image;
  }();
  return sheet;
}

void DrawCard(QImage& target, int X, int Y, int cell) {
  const QImage& sheet = CardSheet();
  const int cx = CardWidth * (cell % 8), cy = CardHeight * (cell / 8);
  for (int row = 0; row < CardHeight; ++row) {
    const int ty = Y + row;
    if (ty < 0 || ty >= target.height()) continue;
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
    const auto* mask = reinterpret_cast<const QRgb*>(sheet.constScanLine(576 + row)) + 426;
    const auto* src = reinterpret_cast<const QRgb*>(sheet.constScanLine(cy + row)) + cx;
    for (int col = 0; col < CardWidth; ++col) {
      const int tx = X + col;
      if (tx < 0 || tx >= target.width()) continue;
      dst[tx] = (dst[tx] | mask[col]) & src[col];
    }
  }
}
