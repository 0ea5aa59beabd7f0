// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SheetMaker.h"

#include <QPainter>

#include "CardArt.h"
#include "CardSheetGrid.h"
#include "Inks.h"

namespace {

enum class Edge { Inside, Corner, Outline };

// Where a pixel of a one-scale cell lies: in one of the 12 corner pixels, on the
// outline (the four edges, cut diagonally through (1, 1), (69, 1), (1, 94) and (69, 94)),
// or inside the card.
Edge EdgeAt(int x, int y) {
  for (const QPoint& c : CornerPixels)
    if (c == QPoint(x, y))
      return Edge::Corner;
  const bool sideColumn = x == 0 || x == CardWidth - 1;
  const bool sideRow = y == 0 || y == CardHeight - 1;
  const bool cornerColumn = x == 1 || x == CardWidth - 2;
  const bool cornerRow = y == 1 || y == CardHeight - 2;
  if (sideColumn || sideRow || (cornerColumn && cornerRow))
    return Edge::Outline;
  return Edge::Inside;
}

bool RedOutline(int cell) {
  const int rank = cell % 13 + 1;
  return cell < 26 && rank <= 10;
}

// Sets the outline and corners of one cell last, with plain pixel writes, so that no
// antialiasing can touch them.
void StampEdges(QImage& cellImage, int scale, QRgb outline, QRgb corner) {
  for (int y = 0; y < CardHeight; ++y) {
    for (int x = 0; x < CardWidth; ++x) {
      const Edge edge = EdgeAt(x, y);
      if (edge == Edge::Inside)
        continue;
      const QRgb colour = edge == Edge::Corner ? corner : outline;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          cellImage.setPixel(x * scale + dx, y * scale + dy, colour);
    }
  }
}

QImage CellImage(int cell, int scale) {
  QImage image(CardWidth * scale, CardHeight * scale, QImage::Format_RGB32);
  image.fill(Ink::White);
  if (cell == MaskCell) {
    StampEdges(image, scale, Ink::White.rgb(), Ink::Black.rgb());
    return image;
  }
  if (cell == WhiteCell)
    return image;
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    if (cell == BackCell)
      PaintBack(painter);
    else if (cell == SpareCell)
      PaintSpare(painter);
    else
      PaintFace(painter, cell + 1);
  }
  StampEdges(image, scale, (RedOutline(cell) ? Ink::Red : Ink::Black).rgb(), Ink::White.rgb());
  return image;
}

}  // namespace

QImage MakeSheet(int scale) {
  QImage sheet(CardWidth * SheetColumns * scale, CardHeight * SheetRows * scale,
               QImage::Format_RGB32);
  QPainter painter(&sheet);
  for (int cell = 0; cell < SheetColumns * SheetRows; ++cell)
    painter.drawImage(CellOrigin(cell) * scale, CellImage(cell, scale));
  return sheet;
}
