// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleTable.h"

#include <QPainter>
#include <QPushButton>

#include "CardNames.h"
#include "CardSheet.h"

using namespace TriangleGeometry;

namespace {

const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);

}  // namespace

TriangleTable::TriangleTable(RandomGenerator& random, QWidget* innerPanel)
    : GameTable(innerPanel),
      rules_(random),
      drawButton_(new QPushButton(QStringLiteral("Ziehen"), innerPanel)) {
  // The card picture decodes while the rest of the window is built and shown.
  PrepareCardSheet();
  drawButton_->setObjectName(QStringLiteral("drawButton"));
  drawButton_->resize(DrawButtonWidth, DrawButtonHeight);
  drawButton_->setAutoDefault(false);
  connect(drawButton_, &QPushButton::clicked, this,
          [this] { emit acted(ResultOf(rules_.drawFromStock())); });
}

QWidget* TriangleTable::extraControl() {
  return drawButton_;
}

void TriangleTable::drawSlot(QImage& picture, QColor pen, Place place, std::int32_t k) {
  const TriangleSlot& slot = rules_.slot(k);
  if (slot.State == SlotEmpty)
    return;
  if (slot.Selected) {
    // A filled rectangle outlined by the current pen: 3 pixels show left and above the
    // card, 4 right and below, the outermost in the pen's colour.
    QPainter painter(&picture);
    painter.fillRect(QRect(place.x - 3, place.y - 3, 78, 103), pen);
    painter.fillRect(QRect(place.x - 2, place.y - 2, 76, 101), Blue);
  }
  DrawCard(picture, place.x, place.y, slot.Value - 1, cardScale());
}

void TriangleTable::paintTable(QImage& picture, const RoundState& counters) {
  // Rows top first, so each row lies over the one above.
  for (std::int32_t k = FirstTriangleSlot; k <= LastTriangleSlot; ++k)
    drawSlot(picture, Qt::black, TrianglePlaces[k], k);

  {
    QPainter painter(&picture);
    for (const Place place : {WastePlace, StockPlace})
      painter.fillRect(
          QRect(place.x - PileBorder, place.y - PileBorder, PileFrameWidth, PileFrameHeight),
          Silver);
  }
  // The piles' frames keep the silver pen the pile places left behind.
  for (std::int32_t s = rules_.lastSlot(); s > rules_.stockTop(); --s)
    drawSlot(picture, Silver, WastePlace, s);
  for (std::int32_t s = FirstPileSlot; s <= rules_.stockTop(); ++s)
    drawSlot(picture, Silver, StockPlace, s);

  // "Ziehen" shares the inner panel with the paint box, which starts right of the left band.
  drawButton_->move(x() + DrawButtonPlace.x, DrawButtonPlace.y);

  drawStatusLine(picture, statusLine(counters), StatusLineCentreX, StatusLineTop);
}

QString TriangleTable::statusLine(const RoundState& counters) const {
  // A score of 0 or below shows as 0.
  return QStringLiteral("%1 Punkte / Runde %2/%3")
      .arg(std::max(counters.Score, 0))
      .arg(counters.Round)
      .arg(rules_.passCount() + 1);
}

std::int32_t TriangleTable::findPressedSlot(int x, int y) const {
  // Later hits replace earlier ones: the triangle, the stock up to its top, then the
  // waste down to its top. Each pile lies at one place, so a pile yields its top card.
  std::int32_t result = 0;
  auto test = [&](std::int32_t k, Place place) {
    if (rules_.slot(k).State == SlotOpen && CardHit(place.x, place.y, x, y))
      result = k;
  };
  for (std::int32_t k = FirstTriangleSlot; k <= LastTriangleSlot; ++k)
    test(k, TrianglePlaces[k]);
  for (std::int32_t k = FirstPileSlot; k <= rules_.stockTop(); ++k)
    test(k, StockPlace);
  for (std::int32_t k = rules_.lastSlot(); k > rules_.stockTop(); --k)
    test(k, WastePlace);
  return result;
}

ActionResult TriangleTable::pressAt(QPoint point) {
  return ResultOf(rules_.press(findPressedSlot(point.x(), point.y())));
}

namespace {

QString PileName(const char* pile, CardValue top, int count) {
  if (count == 0)
    return QString::fromUtf8(pile) + QStringLiteral(": leer");
  return QStringLiteral("%1: %2, %3 %4")
      .arg(QString::fromUtf8(pile), CardName(top))
      .arg(count)
      .arg(count == 1 ? QStringLiteral("Karte") : QStringLiteral("Karten"));
}

}  // namespace

QList<TableSpot> TriangleTable::spots() const {
  QList<TableSpot> result;
  // Rows top first; slot numbers run right to left within a row.
  for (int row = 1; row <= RowCount; ++row) {
    for (int k = LastSlotOfRow(row); k >= FirstSlotOfRow(row); --k) {
      const TriangleSlot& slot = rules_.slot(k);
      if (slot.State == SlotEmpty)
        continue;
      TableSpot place;
      place.Id = k;
      place.Rect = QRect(TrianglePlaces[k].x, TrianglePlaces[k].y, CardWidth, CardHeight);
      place.Value = slot.Value;
      place.Name = CardName(slot.Value);
      place.Pressable = slot.State == SlotOpen;
      place.Selected = slot.Selected != 0;
      place.Covered = slot.State == SlotCovered;
      result << place;
    }
  }
  auto pile = [&](int id, const char* name, Place at, std::int32_t top, int count) {
    TableSpot place;
    place.Id = id;
    place.Rect = QRect(at.x, at.y, CardWidth, CardHeight);
    if (count > 0) {
      const TriangleSlot& card = rules_.slot(top);
      place.Value = card.Value;
      place.Pressable = card.State == SlotOpen;
      place.Selected = card.Selected != 0;
    }
    place.Name = PileName(name, place.Value, count);
    result << place;
  };
  pile(StockSpotId, "Talon", StockPlace, rules_.stockTop(), rules_.stockTop() - LastTriangleSlot);
  pile(WasteSpotId, "Ablage", WastePlace, rules_.stockTop() + 1,
       rules_.lastSlot() - rules_.stockTop());
  return result;
}

void TriangleTable::drawByKey() {
  drawButton_->click();
}
