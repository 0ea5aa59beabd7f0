// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PeaksTable.h"

#include <QPainter>

#include "CardNames.h"
#include "CardSheet.h"

using namespace PeaksGeometry;

namespace {

const QColor Silver(192, 192, 192);

// The places whose look a move changed: a table card by its slot, and both piles with
// any change, as the waste counts the cards played.
QList<int> TouchedPlaces(const PeaksTableState& before, const PeaksTableState& after) {
  QList<int> places;
  for (std::int32_t k = FirstTopSlot; k <= LastTableSlot; ++k) {
    if (before.Slots[k].Value != after.Slots[k].Value ||
        before.Slots[k].State != after.Slots[k].State)
      places << k;
  }
  if (!places.isEmpty() || before.StockCount != after.StockCount ||
      before.Slots[WasteSlot].Value != after.Slots[WasteSlot].Value)
    places << StockSpotId << WasteSpotId;
  return places;
}

}  // namespace

PeaksTable::PeaksTable(RandomGenerator& random, QWidget* innerPanel)
    : GameTable(innerPanel), rules_(random) {
  // The card picture decodes while the rest of the window is built and shown.
  PrepareCardSheet();
}

void PeaksTable::drawSlot(QImage& picture, Place place, std::int32_t slot) {
  const CardSlot& s = rules_.slot(slot);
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
  for (std::int32_t b = 1; b <= rules_.stockCount(); ++b)
    DrawCard(picture, StockBackPlace(b).x, StockBackPlace(b).y, BackCell, cardScale());

  drawStatusLine(picture, PeaksStatusText(counters.Score, counters.Round), StatusLineCentreX,
                 StatusLineTop);
}

PeaksHit PeaksTable::findPressed(int x, int y) const {
  // Open table cards never overlap; the highest slot hit would win if they did.
  for (std::int32_t k = LastTableSlot; k >= FirstTopSlot; --k) {
    const Place place = TablePlaces[k];
    if (rules_.slot(k).State == SlotOpen && CardHit(place.x, place.y, x, y))
      return {PeaksHit::Target::TableCard, k};
  }
  if (rules_.stockCount() >= 1) {
    const Place top = StockBackPlace(rules_.stockCount());
    if (CardHit(top.x, top.y, x, y))
      return {PeaksHit::Target::Stock, 0};
  }
  return {};
}

PeaksHit PeaksTable::hitOfPlace(int id) const {
  if (id >= FirstTopSlot && id <= LastTableSlot && rules_.slot(id).State == SlotOpen)
    return {PeaksHit::Target::TableCard, id};
  if (id == StockSpotId && rules_.stockCount() >= 1)
    return {PeaksHit::Target::Stock, 0};
  // The waste, a face-down card: no open card there.
  return {};
}

GameTable::Move PeaksTable::pressAt(QPoint point) {
  return pressHit(findPressed(point.x(), point.y()));
}

GameTable::Move PeaksTable::pressPlace(int id) {
  return pressHit(hitOfPlace(id));
}

GameTable::Move PeaksTable::pressHit(PeaksHit hit) {
  const PeaksTableState before = rules_.state();
  const PeaksAction action = rules_.press(hit);
  describe(before, action);
  return {ResultOf(action), TouchedPlaces(before, rules_.state())};
}

namespace {

QString StockCountText(int count) {
  return count == 0   ? QStringLiteral("Talon leer")
         : count == 1 ? QStringLiteral("Talon: 1 Karte")
                      : QStringLiteral("Talon: %1 Karten").arg(count);
}

}  // namespace

void PeaksTable::describe(const PeaksTableState& before, PeaksAction action) {
  const PeaksTableState& after = rules_.state();
  QString text;
  switch (action.What) {
    case PeaksOutcome::NoFit:
      text = QStringLiteral("passt nicht");
      break;
    case PeaksOutcome::Missed:
      // A press on no open card, the waste among them: it costs, as with the mouse.
      text = QStringLiteral("daneben");
      break;
    case PeaksOutcome::Played: {
      text = CardName(after.Slots[WasteSlot].Value) + QStringLiteral(" auf der Ablage");
      QStringList turned;
      for (std::int32_t k = FirstTopSlot; k <= LastTableSlot; ++k) {
        if (before.Slots[k].State == SlotFaceDown && after.Slots[k].State == SlotOpen)
          turned << CardName(after.Slots[k].Value);
      }
      if (!turned.isEmpty()) {
        const QString last = turned.takeLast();
        text +=
            QStringLiteral(", aufgedeckt: ") +
            (turned.isEmpty() ? last
                              : turned.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last);
      }
      break;
    }
    case PeaksOutcome::MissedAndDrew:
      text = QStringLiteral("Ablage: ") + CardName(after.Slots[WasteSlot].Value) +
             QStringLiteral(", ") + StockCountText(after.StockCount);
      break;
  }
  emit actionDescribed(text);
}

QString PeaksTable::roundEndText(RoundStanding how, std::int32_t) const {
  return PeaksRoundEndText(how);
}

QString PeaksRoundEndText(RoundStanding how) {
  switch (how) {
    case RoundStanding::Cleared:
      return QStringLiteral("alle drei Gipfel geräumt");
    case RoundStanding::NothingFits:
      return QStringLiteral("keine Karte passt mehr");
    case RoundStanding::StockRunOut:
      return QStringLiteral("Stapel leer");
    case RoundStanding::Playing:
    case RoundStanding::PlayingClockStopped:
      break;
  }
  return {};
}

QList<int> PeaksTable::placeOrder() const {
  static const QList<int> order = [] {
    QList<int> ids;
    // Slot numbers already run row by row, each row left to right.
    for (std::int32_t k = FirstTopSlot; k <= LastTableSlot; ++k)
      ids << k;
    return ids << StockSpotId << WasteSpotId;
  }();
  return order;
}

std::optional<TableSpot> PeaksTable::spotNow(int id) const {
  TableSpot place;
  place.Id = id;
  if (id == StockSpotId) {
    const int count = rules_.stockCount();
    // A press acts on the top back, the rightmost of the fan.
    const Place stockTop = StockBackPlace(std::max(count, 1));
    place.Rect = QRect(stockTop.x, stockTop.y, CardWidth, CardHeight);
    place.Pressable = count >= 1;
    place.Name = count == 0   ? QStringLiteral("Talon: leer")
                 : count == 1 ? QStringLiteral("Talon: 1 verdeckte Karte")
                              : QStringLiteral("Talon: %1 verdeckte Karten").arg(count);
    return place;
  }
  if (id == WasteSpotId) {
    int onTable = 0;
    for (std::int32_t k = FirstTopSlot; k <= LastTableSlot; ++k)
      onTable += rules_.slot(k).State == SlotEmpty ? 0 : 1;
    place.Rect = QRect(WastePlace.x, WastePlace.y, CardWidth, CardHeight);
    place.Value = rules_.slot(WasteSlot).Value;
    // An arrow stop, so that the card every move depends on can be heard; a press there
    // does what a mouse press there does.
    place.Pressable = true;
    place.Takeable = false;
    // The dealt card, every card drawn and every card played.
    const int wasteCount = 1 + (StockSize - rules_.stockCount()) + (LastTableSlot - onTable);
    place.Name = QStringLiteral("Ablage: %1, %2 %3")
                     .arg(CardName(place.Value))
                     .arg(wasteCount)
                     .arg(wasteCount == 1 ? QStringLiteral("Karte") : QStringLiteral("Karten"));
    return place;
  }
  const CardSlot& slot = rules_.slot(id);
  if (slot.State == SlotEmpty)
    return std::nullopt;
  place.Rect = QRect(TablePlaces[id].x, TablePlaces[id].y, CardWidth, CardHeight);
  place.Covered = slot.State == SlotFaceDown;
  place.Pressable = slot.State == SlotOpen;
  place.Value = place.Covered ? 0 : slot.Value;
  place.Name = place.Covered ? FaceDownCardName() : CardName(slot.Value);
  return place;
}

QString PeaksTable::statusText() const {
  return PeaksStatusText(shownCounters().Score, shownCounters().Round);
}

QString PeaksStatusText(std::int32_t score, std::int32_t round) {
  return QStringLiteral("%1 Punkte / Runde %2").arg(std::max(score, 0)).arg(round);
}
