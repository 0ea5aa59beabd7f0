// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksTable.h"

#include <QPainter>

#include "CardSheet.h"

using namespace PeaksGeometry;

namespace {

const QColor Silver(192, 192, 192);

}  // namespace

PeaksTable::PeaksTable(RandomGenerator& random, QWidget* innerPanel)
    : GameTable(innerPanel), rules_(random) {}

void PeaksTable::drawSlot(QImage& picture, Place place, std::int32_t slot) {
  const CardSlot& s = rules_.Slots[slot];
  if (s.State == SlotEmpty)
    return;
  DrawCard(picture, place.x, place.y, s.State == SlotFaceDown ? BackCell : s.Value - 1,
           cardScale());
}

void PeaksTable::paintTable(QImage& picture, const RoundState& counters) {
  for (const std::int32_t slot : DrawingOrder)
    drawSlot(picture, TablePlaces[slot], slot);

  {
    QPainter painter(&picture);
    painter.fillRect(QRect(WasteFrameLeft, WasteFrameTop, WasteFrameWidth, WasteFrameHeight),
                     Silver);
  }
  drawSlot(picture, WastePlace, WasteSlot);
  // One back per stock card; the rightmost is drawn last and lies on top.
  for (std::int32_t b = 1; b <= rules_.StockCount; ++b)
    DrawCard(picture, StockBackPlace(b).x, StockBackPlace(b).y, BackCell, cardScale());

  drawStatusLine(picture, PeaksStatusText(counters.Score, counters.Round), StatusLineCentreX,
                 StatusLineTop);
}

PeaksHit PeaksTable::findPressed(int x, int y) const {
  // Open table cards never overlap; the highest slot hit would win if they did.
  for (std::int32_t k = LastTableSlot; k >= FirstTopSlot; --k) {
    const Place place = TablePlaces[k];
    if (rules_.Slots[k].State == SlotOpen && CardHit(place.x, place.y, x, y))
      return {PeaksHit::Target::TableCard, k};
  }
  if (rules_.StockCount >= 1) {
    const Place top = StockBackPlace(rules_.StockCount);
    if (CardHit(top.x, top.y, x, y))
      return {PeaksHit::Target::Stock, 0};
  }
  return {};
}

ActionResult PeaksTable::pressAt(QPoint point) {
  return ResultOf(rules_.press(findPressed(point.x(), point.y())));
}

QString PeaksStatusText(std::int32_t score, std::int32_t round) {
  return QStringLiteral("%1 Punkte / Runde %2").arg(std::max(score, 0)).arg(round);
}
