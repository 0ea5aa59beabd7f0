// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksTable.h"

#include <QPainter>

#include "CardNames.h"
#include "CardSheet.h"

namespace {

const QColor Silver(192, 192, 192);

// The layout is a frame of this size centred on the paint box.
constexpr int FrameWidth = 860;
constexpr int FrameHeight = 700;
constexpr QPoint WastePlace(480, 450);
constexpr int StockLeft = 240;
constexpr int StockStep = 3;
constexpr int StatusLineY = 600;

// Peak by peak, each card after the ones it covers, so lower rows lie on top.
constexpr std::int32_t DrawingOrder[] = {1,  5,  4,  10, 11, 12, 19, 20, 21, 2,  7,  6,  13, 14,
                                         15, 22, 23, 24, 3,  9,  8,  16, 17, 18, 25, 26, 27, 28};

QPoint TablePlace(std::int32_t slot) {
  static constexpr int TopX[] = {160, 400, 640};
  static constexpr int Row2X[] = {120, 200, 360, 440, 600, 680};
  if (slot <= 3)
    return {TopX[slot - 1], 75};
  if (slot <= 9)
    return {Row2X[slot - 4], 150};
  if (slot <= 18)
    return {80 + 80 * (slot - 10), 225};
  return {40 + 80 * (slot - 19), 300};
}

}  // namespace

PeaksTable::PeaksTable(const GameContext& context, QWidget* innerPanel)
    : GameTable(innerPanel),
      Rules(context.Counters, context.Host, context.Random),
      counters_(context.Counters) {}

void PeaksTable::drawSlot(QImage& picture, QPoint frame, std::int32_t slot) {
  CardSlot& s = Rules.Slots[slot];
  if (s.State == SlotEmpty)
    return;
  s.X = frame.x() + OriginX;
  s.Y = frame.y() + OriginY;
  DrawCard(picture, s.X, s.Y, s.State == SlotFaceDown ? BackCell : s.Value - 1, cardScale());
}

void PeaksTable::paintTable(QImage& picture) {
  const int W = width();
  centreFrame(FrameWidth, FrameHeight);

  for (const std::int32_t slot : DrawingOrder)
    drawSlot(picture, TablePlace(slot), slot);

  {
    // A 10-pixel border round the waste card's place.
    QPainter painter(&picture);
    painter.fillRect(QRect(470 + OriginX, 440 + OriginY, 91, 116), Silver);
  }
  drawSlot(picture, WastePlace, Rules.WasteSlot);
  // The rightmost back is drawn last and lies on top; its place is the one presses test.
  for (std::int32_t b = 1; b <= Rules.StockCount; ++b)
    drawSlot(picture, QPoint(StockLeft + StockStep * b, WastePlace.y()), PeaksRules::StockPicture);

  // Centred on the paint box, not on the frame.
  drawStatusLine(picture, PeaksStatusText(counters_.Score, counters_.Round), W / 2,
                 StatusLineY + OriginY);
}

std::int32_t PeaksTable::findPressedSlot(int X, int Y) const {
  std::int32_t hit = 0;
  for (std::int32_t k = 1; k <= 52; ++k) {
    if (k == Rules.WasteSlot)
      continue;
    const CardSlot& slot = Rules.Slots[k];
    if (slot.State == SlotOpen && CardHit(slot.X, slot.Y, X, Y))
      hit = k;
  }
  return hit;
}

void PeaksTable::pressAt(QPoint point) {
  const std::int32_t hit = findPressedSlot(point.x(), point.y());
  if (hit == 0) {
    Rules.miss();
  } else if (Rules.fitsWaste(hit)) {
    Rules.playToWaste(hit);
    refresh();
  }
  // Read only now: the play's repaint may have dealt the next round, which moves the
  // stock's top back. A press on the stock has already paid for its miss above.
  const CardSlot& stock = Rules.Slots[PeaksRules::StockPicture];
  if (Rules.StockCount >= 1 && CardHit(stock.X, stock.Y, point.x(), point.y())) {
    Rules.drawFromStock();
    refresh();
  }
}

QList<TableSpot> PeaksTable::spots() const {
  QList<TableSpot> result;
  int onTable = 0;
  // Slot numbers already run row by row, each row left to right.
  for (std::int32_t k = 1; k <= 28; ++k) {
    const CardSlot& slot = Rules.Slots[k];
    if (slot.State == SlotEmpty)
      continue;
    ++onTable;
    TableSpot place;
    place.Id = k;
    const QPoint frame = TablePlace(k);
    place.Rect = QRect(frame.x() + OriginX, frame.y() + OriginY, CardWidth, CardHeight);
    place.Covered = slot.State == SlotFaceDown;
    place.Pressable = slot.State == SlotOpen;
    place.Value = place.Covered ? 0 : slot.Value;
    place.Name = place.Covered ? FaceDownCardName() : CardName(slot.Value);
    result << place;
  }

  TableSpot stock;
  stock.Id = StockSpotId;
  const int count = Rules.StockCount;
  // A press acts on the top back, the rightmost of the fan.
  stock.Rect = QRect(StockLeft + StockStep * std::max(count, 1) + OriginX, WastePlace.y() + OriginY,
                     CardWidth, CardHeight);
  stock.Pressable = count >= 1;
  stock.Name = count == 0   ? QStringLiteral("Talon: leer")
               : count == 1 ? QStringLiteral("Talon: 1 verdeckte Karte")
                            : QStringLiteral("Talon: %1 verdeckte Karten").arg(count);

  TableSpot waste;
  waste.Id = WasteSpotId;
  waste.Rect = QRect(WastePlace + QPoint(OriginX, OriginY), QSize(CardWidth, CardHeight));
  waste.Value = Rules.Slots[Rules.WasteSlot].Value;
  // The dealt card, every card drawn and every card played.
  const int wasteCount = 1 + (23 - count) + (28 - onTable);
  waste.Name = QStringLiteral("Ablage: %1, %2 %3")
                   .arg(CardName(waste.Value))
                   .arg(wasteCount)
                   .arg(wasteCount == 1 ? QStringLiteral("Karte") : QStringLiteral("Karten"));
  result << stock << waste;
  return result;
}

QString PeaksTable::statusText() const {
  return PeaksStatusText(counters_.Score, counters_.Round);
}

QString PeaksStatusText(std::int32_t score, std::int32_t round) {
  return QStringLiteral("%1 Punkte / Runde %2").arg(std::max(score, 0)).arg(round);
}

GameSettings PeaksSettings() {
  GameSettings settings;
  settings.Title = QStringLiteral("Halvorin");
  settings.TableName = QStringLiteral("peaksTable");
  settings.RulesText = {
      QStringLiteral("Durch Anklicken der "),
      QStringLiteral("offenen Karten sind so "),
      QStringLiteral("viel wie möglich Karten "),
      QStringLiteral("auf den Stapel zu "),
      QStringLiteral("legen."),
      QStringLiteral("Abgelegt werden "),
      QStringLiteral("können Karten, deren "),
      QStringLiteral("Wert eins höher oder "),
      QStringLiteral("eins niedriger als der "),
      QStringLiteral("Stapelwert sind."),
      QString(),
      QStringLiteral("Gespielt werden "),
      QStringLiteral("jeweils 3 Runden."),
  };
  settings.PointsPerSecond = 3;
  settings.ScoreFileName = QStringLiteral("hlvr.ini");
  settings.MakeTable = [](const GameContext& context, QWidget* inner) -> GameTable* {
    return new PeaksTable(context, inner);
  };
  return settings;
}
