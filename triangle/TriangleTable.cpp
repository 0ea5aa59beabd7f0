// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleTable.h"

#include <QPainter>
#include <QPushButton>

#include "CardNames.h"
#include "CardSheet.h"

namespace {

const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);

constexpr int TableWidth = 820;
constexpr int TableHeight = 700;
// Both heights are in steps of the 42 pixels between triangle rows: row 7 starts at 336, so its
// 96-pixel cards end at 432, above the piles at 462.
constexpr int PileRowY = 11 * 42;
constexpr int StatusLineY = 14 * 42;

}  // namespace

// The rules keep references to the context's counters, host and random generator, so these must
// outlive the table. The button is a child of the inner panel, not of the table, hence its
// position in panel coordinates.
TriangleTable::TriangleTable(const GameContext& context, QWidget* innerPanel)
    : GameTable(innerPanel),
      Rules(context.Counters, context.Host, context.Random),
      counters_(context.Counters),
      drawButton_(new QPushButton(QStringLiteral("Ziehen"), innerPanel)) {
  drawButton_->setObjectName(QStringLiteral("drawButton"));
  drawButton_->resize(75, 25);
  drawButton_->setAutoDefault(false);
  // No repaint is requested here because drawFromStock() ends with the host's refresh().
  connect(drawButton_, &QPushButton::clicked, this, [this] { Rules.drawFromStock(); });
}

QWidget* TriangleTable::extraControl() {
  return drawButton_;
}

// Takes x and y without the origin and stores the final position in the slot. Hit testing and
// spots() read that position back, so painting is what makes a card pressable where it is seen.
void TriangleTable::drawSlot(QImage& picture, QColor pen, int x, int y, int k) {
  TriangleSlot& slot = Rules.Slots[k];
  if (slot.State == SlotEmpty)
    return;
  slot.X = x + OriginX;
  slot.Y = y + OriginY;
  if (slot.Selected) {
    // A filled rectangle outlined by the current pen: 3 pixels show left and above the
    // card, 4 right and below, the outermost in the pen's colour.
    QPainter painter(&picture);
    painter.fillRect(QRect(slot.X - 3, slot.Y - 3, 78, 103), pen);
    painter.fillRect(QRect(slot.X - 2, slot.Y - 2, 76, 101), Blue);
  }
  // Values run from 1 and sheet cells from 0, so value 1 is cell 0. Covered cards show their faces
  // too, as the state is not consulted beyond SlotEmpty.
  DrawCard(picture, slot.X, slot.Y, slot.Value - 1, cardScale());
}

void TriangleTable::paintTable(QImage& picture) {
  const int W = width();
  centreFrame(TableWidth, TableHeight);
  const int half = W / 2;

  // Rows top first, so each row lies over the one above; numbers run right to left.
  int k = 0;
  for (int r = 1; r <= 7; ++r) {
    for (int j = 1; j <= r; ++j) {
      // Neighbours are 104 apart and each row shifts by 52 against the last: row 1 lands at half -
      // 52, row 2 at half and half - 104. The integer r / 2 needs the extra 52 in odd rows.
      const int x = half - 104 * (j - r / 2) + (r % 2 ? 52 : 0);
      drawSlot(picture, Qt::black, x, 42 * (r + 1), ++k);
    }
  }

  const QPoint waste(half + 52, PileRowY), stock(half - 156, PileRowY);
  {
    QPainter painter(&picture);
    for (const QPoint& place : {waste, stock})
      painter.fillRect(QRect(place.x() - 4 + OriginX, place.y() - 4 + OriginY, 79, 104), Silver);
  }
  // The piles' frames keep the silver pen the pile places left behind.
  for (int s = Rules.LastSlot; s > Rules.StockTop; --s)
    drawSlot(picture, Silver, waste.x(), waste.y(), s);
  // Both piles are painted towards their top card, StockTop here and StockTop + 1 for the waste,
  // so the top one ends up visible.
  for (int s = 29; s <= Rules.StockTop; ++s)
    drawSlot(picture, Silver, stock.x(), stock.y(), s);

  // "Ziehen" shares the inner panel with the paint box, which starts right of the left band.
  drawButton_->move(x() + half - 52 + OriginX, PileRowY + 26 + OriginY);

  // Centred on the paint box's middle, without the origin.
  drawStatusLine(picture, statusLine(), half, StatusLineY + OriginY);
}

QString TriangleTable::statusLine() const {
  // A score of 0 or below shows as 0.
  return QStringLiteral("%1 Punkte / Runde %2/%3")
      .arg(std::max(counters_.Score, 0))
      .arg(counters_.Round)
      .arg(Rules.PassCount + 1);
}

// The last hit wins, so the slots are tested in painting order and the uppermost open card is
// found. Returns 0 when no open card is hit, which pressSlot() takes as no selection.
std::int32_t TriangleTable::findPressedSlot(int X, int Y) const {
  std::int32_t result = 0;
  auto test = [&](std::int32_t k) {
    const TriangleSlot& slot = Rules.Slots[k];
    if (slot.State == SlotOpen && CardHit(slot.X, slot.Y, X, Y))
      result = k;
  };
  for (std::int32_t k = 1; k <= Rules.StockTop; ++k)
    test(k);
  for (std::int32_t k = Rules.LastSlot; k > Rules.StockTop; --k)
    test(k);
  return result;
}

void TriangleTable::pressAt(QPoint point) {
  Rules.pressSlot(findPressedSlot(point.x(), point.y()));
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
  for (int r = 1; r <= 7; ++r) {
    // Counting down gives left to right on screen; row 7 runs from 28 to 22.
    for (int k = r * (r + 1) / 2; k > r * (r - 1) / 2; --k) {
      const TriangleSlot& slot = Rules.Slots[k];
      if (slot.State == SlotEmpty)
        continue;
      TableSpot place;
      place.Id = k;
      place.Rect = QRect(slot.X, slot.Y, CardWidth, CardHeight);
      place.Value = slot.Value;
      place.Name = CardName(slot.Value);
      place.Pressable = slot.State == SlotOpen;
      place.Selected = slot.Selected != 0;
      place.Covered = slot.State == SlotCovered;
      result << place;
    }
  }
  const int half = width() / 2;
  // An empty pile still gets a spot, named "leer". Its top must not be read: with the waste empty
  // and LastSlot at 52, top is 53, past the end of Slots, and with the stock empty it is triangle
  // slot 28.
  auto pile = [&](int id, const char* name, int x, std::int32_t top, int count) {
    TableSpot place;
    place.Id = id;
    place.Rect = QRect(x + OriginX, PileRowY + OriginY, CardWidth, CardHeight);
    if (count > 0) {
      place.Value = Rules.Slots[top].Value;
      place.Pressable = Rules.Slots[top].State == SlotOpen;
      place.Selected = Rules.Slots[top].Selected != 0;
    }
    place.Name = PileName(name, place.Value, count);
    result << place;
  };
  // Right after a deal StockTop is 51, giving 23 stock cards and 1 waste card.
  pile(StockSpotId, "Talon", half - 156, Rules.StockTop, Rules.StockTop - 28);
  pile(WasteSpotId, "Ablage", half + 52, Rules.StockTop + 1, Rules.LastSlot - Rules.StockTop);
  return result;
}

void TriangleTable::drawByKey() {
  // Going through the button gives the key the same path as the mouse, and a disabled button
  // ignores it.
  drawButton_->click();
}

GameSettings TriangleSettings() {
  GameSettings settings;
  settings.Title = QStringLiteral("Merovan");
  settings.TableName = QStringLiteral("triangleTable");
  settings.RulesText = {
      QStringLiteral("Durch Anklicken der "),
      QStringLiteral("offenen Karten sind "),
      QStringLiteral("Paare zu bilden, deren "),
      QStringLiteral("Summe 13 ist."),
      QStringLiteral("(As=1, ..., B=11, D=12, "),
      QStringLiteral("K=13)"),
      QString(),
      QStringLiteral("Gespielt werden "),
      QStringLiteral("jeweils 3 Runden."),
  };
  settings.PointsPerSecond = 1;
  settings.ScoreFileName = QStringLiteral("mrv.ini");
  settings.MakeTable = [](const GameContext& context, QWidget* inner) -> GameTable* {
    return new TriangleTable(context, inner);
  };
  return settings;
}
