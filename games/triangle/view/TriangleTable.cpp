// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TriangleTable.h"

#include <QPainter>
#include <QPushButton>
#include <array>

#include "CardNames.h"
#include "CardSheet.h"

using namespace TriangleGeometry;

namespace {

const QColor Blue(0, 0, 255);
const QColor Silver(192, 192, 192);

// The places whose look a move changed: a triangle card by its slot, and both piles when
// a pile lost a card, moved a card to the other one or changed a card's selection.
QList<int> TouchedPlaces(const TriangleTableState& before, const TriangleTableState& after) {
  auto changed = [&](std::int32_t k) {
    const TriangleSlot& was = before.Slots[k];
    const TriangleSlot& now = after.Slots[k];
    return was.Value != now.Value || was.State != now.State || was.Selected != now.Selected;
  };
  QList<int> places;
  for (std::int32_t k = FirstTriangleSlot; k <= LastTriangleSlot; ++k) {
    if (changed(k))
      places << k;
  }
  bool piles = before.StockTop != after.StockTop || before.LastSlot != after.LastSlot;
  for (std::int32_t k = FirstPileSlot; k <= LastCardSlot && !piles; ++k)
    piles = changed(k);
  if (piles)
    places << StockSpotId << WasteSpotId;
  return places;
}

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
  connect(drawButton_, &QPushButton::clicked, this, [this] {
    const TriangleTableState before = rules_.state();
    const TriangleAction action = rules_.drawFromStock();
    describe(before, action);
    act({ResultOf(action), TouchedPlaces(before, rules_.state())});
  });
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

std::int32_t TriangleTable::slotOfPlace(int id) const {
  // As the hit test finds a pile's cards at its one place: the stock's highest open
  // card, the waste's lowest.
  if (id == StockSpotId) {
    for (std::int32_t k = rules_.stockTop(); k >= FirstPileSlot; --k) {
      if (rules_.slot(k).State == SlotOpen)
        return k;
    }
    return 0;
  }
  if (id == WasteSpotId) {
    for (std::int32_t k = rules_.stockTop() + 1; k <= rules_.lastSlot(); ++k) {
      if (rules_.slot(k).State == SlotOpen)
        return k;
    }
    return 0;
  }
  return IsTriangleSlot(id) && rules_.slot(id).State == SlotOpen ? id : 0;
}

GameTable::Move TriangleTable::pressAt(QPoint point) {
  return pressSlot(findPressedSlot(point.x(), point.y()));
}

GameTable::Move TriangleTable::pressPlace(int id) {
  return pressSlot(slotOfPlace(id));
}

GameTable::Move TriangleTable::pressSlot(std::int32_t slot) {
  const TriangleTableState before = rules_.state();
  const TriangleAction action = rules_.press(slot);
  describe(before, action);
  return {ResultOf(action), TouchedPlaces(before, rules_.state())};
}

namespace {

// "Karo Ass", "Karo Ass und Karo Dame", "Karo Ass, Pik Zwei und Herz Drei".
QString CardList(const QList<CardValue>& cards) {
  QStringList names;
  for (const CardValue card : cards)
    names << CardName(card);
  if (names.size() < 2)
    return names.join(QString());
  const QString last = names.takeLast();
  return names.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// The cards of a table, triangle and both piles, that are still there.
QList<CardValue> CardsOn(const TriangleTableState& table) {
  QList<CardValue> cards;
  for (std::int32_t k = 1; k <= table.LastSlot; ++k) {
    if (table.Slots[k].State != SlotEmpty)
      cards << table.Slots[k].Value;
  }
  return cards;
}

QString PileTop(const char* pile, const TriangleTableState& table, std::int32_t top, bool empty) {
  if (empty)
    return QString::fromUtf8(pile) + QStringLiteral(" leer");
  return QString::fromUtf8(pile) + QStringLiteral(": ") + CardName(table.Slots[top].Value);
}

// A selected card that a draw or a turn of the waste put under a pile's top stays
// selected, its frame half hidden: ", darunter ausgewählt: Pik Zwei".
QString SelectedBelow(const TriangleTableState& table, bool waste) {
  const std::int32_t top = waste ? table.StockTop + 1 : table.StockTop;
  const std::int32_t from = waste ? table.StockTop + 1 : FirstPileSlot;
  const std::int32_t to = waste ? table.LastSlot : table.StockTop;
  QList<CardValue> below;
  for (std::int32_t k = from; k <= to; ++k) {
    if (k != top && table.Slots[k].Selected)
      below << table.Slots[k].Value;
  }
  return below.isEmpty() ? QString() : QStringLiteral(", darunter ausgewählt: ") + CardList(below);
}

QString WasteTop(const TriangleTableState& table) {
  return PileTop("Ablage", table, table.StockTop + 1, table.LastSlot == table.StockTop) +
         SelectedBelow(table, true);
}

QString StockTop(const TriangleTableState& table) {
  return PileTop("Talon", table, table.StockTop, table.StockTop == LastTriangleSlot) +
         SelectedBelow(table, false);
}

}  // namespace

void TriangleTable::describe(const TriangleTableState& before, TriangleAction action) {
  const TriangleTableState& after = rules_.state();
  QString text;
  switch (action.What) {
    case TriangleOutcome::Nothing:
      // Two cards that do not add up to 13 hold the selection: say which to let go.
      if (before.Picks.Count == 2)
        text = QStringLiteral("passt nicht, ausgewählt: ") +
               CardList({before.Slots[before.Picks.First].Value,
                         before.Slots[before.Picks.Second].Value});
      break;
    case TriangleOutcome::Selected:
    case TriangleOutcome::Unselected: {
      const std::int32_t changed = [&] {
        for (std::int32_t k = 1; k <= after.LastSlot; ++k) {
          if (before.Slots[k].Selected != after.Slots[k].Selected)
            return k;
        }
        return 0;
      }();
      if (changed != 0)
        text =
            CardName(after.Slots[changed].Value) + (action.What == TriangleOutcome::Selected
                                                        ? QStringLiteral(" ausgewählt")
                                                        : QStringLiteral(" nicht mehr ausgewählt"));
      break;
    }
    case TriangleOutcome::KingRemoved:
    case TriangleOutcome::PairRemoved: {
      QList<CardValue> gone = CardsOn(before);
      for (const CardValue card : CardsOn(after))
        gone.removeOne(card);
      QList<CardValue> freed;
      for (std::int32_t k = FirstTriangleSlot; k <= LastTriangleSlot; ++k) {
        if (before.Slots[k].State == SlotCovered && after.Slots[k].State == SlotOpen)
          freed << after.Slots[k].Value;
      }
      text = CardList(gone) + QStringLiteral(" entfernt");
      if (!freed.isEmpty())
        text += QStringLiteral(", frei: ") + CardList(freed);
      const bool wasteChanged =
          before.LastSlot - before.StockTop != after.LastSlot - after.StockTop;
      if (wasteChanged)
        text += QStringLiteral(", ") + WasteTop(after);
      if (before.StockTop != after.StockTop)
        text += QStringLiteral(", ") + StockTop(after);
      break;
    }
    case TriangleOutcome::Drawn:
      text = WasteTop(after) + QStringLiteral(", ") + StockTop(after);
      break;
    case TriangleOutcome::WasteTurned: {
      const int count = after.StockTop - LastTriangleSlot;
      text = QStringLiteral("Ablage umgedreht, ") + StockTop(after) +
             QStringLiteral(", %1 %2").arg(count).arg(count == 1 ? QStringLiteral("Karte")
                                                                 : QStringLiteral("Karten"));
      break;
    }
  }
  if (!text.isEmpty())
    emit actionDescribed(text);
}

QString TriangleTable::roundEndText(RoundStanding how, std::int32_t bonus) const {
  return TriangleRoundEndText(how, bonus);
}

namespace {

// "dritten" for the pass whose passCount() is 2.
QString PassOrdinal(std::int32_t passCount) {
  static constexpr std::array<const char*, 4> ordinals{"ersten", "zweiten", "dritten", "vierten"};
  static_assert(TriangleLastPass < std::int32_t(ordinals.size()));
  return QString::fromUtf8(ordinals.at(passCount));
}

}  // namespace

QString TriangleRoundEndText(RoundStanding how, std::int32_t bonus) {
  switch (how) {
    case RoundStanding::Cleared:
      return bonus > 0 ? QStringLiteral("Dreieck geräumt, +%1").arg(bonus)
                       : QStringLiteral("Dreieck geräumt");
    case RoundStanding::StockRunOut:
      return QStringLiteral("Stapel im %1 Durchgang leer").arg(PassOrdinal(TriangleLastPass));
    case RoundStanding::NothingFits:
      return QStringLiteral("keine Karte passt mehr");
    case RoundStanding::Playing:
    case RoundStanding::PlayingClockStopped:
      break;
  }
  return {};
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

QList<int> TriangleTable::placeOrder() const {
  static const QList<int> order = [] {
    QList<int> ids;
    // Rows top first; slot numbers run right to left within a row.
    for (int row = 1; row <= RowCount; ++row) {
      for (int k = LastSlotOfRow(row); k >= FirstSlotOfRow(row); --k)
        ids << k;
    }
    return ids << StockSpotId << WasteSpotId;
  }();
  return order;
}

std::optional<TableSpot> TriangleTable::spotNow(int id) const {
  TableSpot place;
  place.Id = id;
  if (id == StockSpotId || id == WasteSpotId) {
    const bool waste = id == WasteSpotId;
    const Place at = waste ? WastePlace : StockPlace;
    const std::int32_t top = waste ? rules_.stockTop() + 1 : rules_.stockTop();
    const int count =
        waste ? rules_.lastSlot() - rules_.stockTop() : rules_.stockTop() - LastTriangleSlot;
    place.Rect = QRect(at.x, at.y, CardWidth, CardHeight);
    if (count > 0) {
      const TriangleSlot& card = rules_.slot(top);
      place.Value = card.Value;
      place.Pressable = card.State == SlotOpen;
      place.Selected = card.Selected != 0;
    }
    place.Name = PileName(waste ? "Ablage" : "Talon", place.Value, count) +
                 SelectedBelow(rules_.state(), waste);
    return place;
  }
  const TriangleSlot& slot = rules_.slot(id);
  if (slot.State == SlotEmpty)
    return std::nullopt;
  place.Rect = QRect(TrianglePlaces[id].x, TrianglePlaces[id].y, CardWidth, CardHeight);
  place.Value = slot.Value;
  place.Name = CardName(slot.Value);
  place.Pressable = slot.State == SlotOpen;
  place.Selected = slot.Selected != 0;
  place.Covered = slot.State == SlotCovered;
  return place;
}

void TriangleTable::drawByKey() {
  drawButton_->click();
}
