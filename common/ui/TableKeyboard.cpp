// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TableKeyboard.h"

#include <QApplication>
#include <QKeyEvent>

#include "GameTable.h"
#include "WidgetParts.h"

namespace {
// Outside the blue selection frame (3 pixels left and above a card, 4 right and below), so
// both show at once. Drawn over the table as a child of its own, the frame costs no
// recomposition when it moves.
constexpr int FocusFrameMargin = 8;
}  // namespace

// Three parallel lists: index i is the same place in each, in the order of the table's spots. The
// rectangles can go to the navigation helpers as they are, and the index that comes back leads to
// the id.
struct TableKeyboard::Pressable {
  QList<int> Ids;
  QList<QRect> Rects;
  QList<bool> FaceUp;
};

TableKeyboard::TableKeyboard(GameTable* table)
    : QObject(table),
      table_(table),
      frame_(new CardRing(table, QStringLiteral("focusFrame"), FocusFrameMargin,
                          QColor(255, 128, 0))) {
  setObjectName(QStringLiteral("tableKeyboard"));
  // Ahead of the screen reader's events for the same change, which tell where the focus
  // lies: the reader is made after the keyboard.
  connect(table_, &GameTable::spotsChanged, this, &TableKeyboard::follow);
  // Installed on the application, since F6 must be caught whichever control has the focus;
  // eventFilter therefore sees the events of every widget.
  qApp->installEventFilter(this);
  QString keys = QStringLiteral(
      "F6 bringt den Fokus auf den Kartentisch und wieder zurück, Tab gibt ihn ebenfalls "
      "zurück. Auf dem Kartentisch wählen die Pfeiltasten eine Karte, Pos1 und Ende die "
      "erste und die letzte, und die Leertaste klickt die gewählte Karte an.");
  if (table_->hasDrawKey())
    keys += QStringLiteral(" Z zieht wie der Knopf Ziehen.");
  table_->window()->setAccessibleDescription(keys);
}

TableKeyboard::~TableKeyboard() {
  qApp->removeEventFilter(this);
}

bool TableKeyboard::frameShown() const {
  return frame_->isVisible();
}

TableKeyboard::Pressable TableKeyboard::pressablePlaces() const {
  Pressable result;
  for (const TableSpot& place : table_->spots()) {
    if (place.Pressable) {
      result.Ids << place.Id;
      result.Rects << place.Rect;
      // A pressable place that has no value or can't be taken is still listed, with false here.
      result.FaceUp << (place.Value != 0 && place.Takeable);
    }
  }
  return result;
}

void TableKeyboard::follow() {
  // Until the table first has the focus there is no frame to follow the cards.
  if (focusId_ < 0 && focusRect_.isNull())
    return;
  // A card that is still pressable keeps the frame at its new rectangle; otherwise the place
  // nearest to the old one gets it. With none left the id becomes -1 but the rectangle stays, so a
  // later change can find a place near it.
  const Pressable places = pressablePlaces();
  qsizetype index = places.Ids.indexOf(focusId_);
  if (index < 0)
    index = NearestPlace(places.Rects, focusRect_.center());
  if (index < 0)
    moveTo(-1, focusRect_);
  else
    moveTo(places.Ids[index], places.Rects[index]);
}

void TableKeyboard::moveTo(int id, QRect rect) {
  const bool moved = id != focusId_;
  focusId_ = id;
  focusRect_ = rect;
  showFrame();
  // A card that only shifts keeps its id, so the frame goes along without a signal.
  if (moved && table_->hasFocus())
    emit focusMoved(id);
}

void TableKeyboard::showFrame() {
  if (focusId_ >= 0 && table_->hasFocus()) {
    frame_->placeAround(focusRect_);
    frame_->show();
    frame_->raise();
  } else {
    frame_->hide();
  }
}

void TableKeyboard::focusSpot(int id) {
  const Pressable places = pressablePlaces();
  const qsizetype index = places.Ids.indexOf(id);
  if (index >= 0)
    moveTo(id, places.Rects[index]);
}

void TableKeyboard::step(NavigationStep step) {
  const Pressable places = pressablePlaces();
  const int from = int(places.Ids.indexOf(focusId_));
  const int index = NextPlace(places.Rects, from, step, places.FaceUp);
  // Getting the starting index back means that an arrow found nothing. Home on the first card also
  // gives the same index, but counts as a move to where the frame already is, so nothing is
  // reported.
  if (index >= 0 && index == from && step != NavigationStep::First && step != NavigationStep::Last)
    emit stepBlocked();
  else if (index >= 0)
    moveTo(places.Ids[index], places.Rects[index]);
}

void TableKeyboard::pressFocused() {
  for (const TableSpot& place : table_->spots()) {
    if (place.Id == focusId_ && place.Pressable) {
      table_->pressSpot(place.Id);
      return;
    }
  }
}

void TableKeyboard::takeFocus() {
  QWidget* focus = QApplication::focusWidget();
  // A control in another window is not remembered, and neither is the table itself, so an earlier
  // control stays the one to return to.
  if (focus && focus->window() == table_->window() && focus != table_)
    returnTo_ = focus;
  table_->setFocus(Qt::ShortcutFocusReason);
}

void TableKeyboard::giveFocusBack() {
  QWidget* target = returnTo_;
  if (!target || !target->isVisible() || !target->isEnabled()) {
    // No control had the focus: the first of the window's Tab order takes it.
    target = nullptr;
    // The focus chain is a ring, so the walk ends when it is back at the window. If no control
    // fits, the focus stays where it is.
    for (QWidget* w = table_->window()->nextInFocusChain(); w != table_->window();
         w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
        target = w;
        break;
      }
    }
  }
  if (target)
    target->setFocus(Qt::ShortcutFocusReason);
}

// True means the key is used up and doesn't reach the table; false lets the table handle it.
bool TableKeyboard::tableKey(int key, bool autoRepeat) {
  switch (key) {
    case Qt::Key_Left:
      step(NavigationStep::Left);
      return true;
    case Qt::Key_Right:
      step(NavigationStep::Right);
      return true;
    case Qt::Key_Up:
      step(NavigationStep::Up);
      return true;
    case Qt::Key_Down:
      step(NavigationStep::Down);
      return true;
    case Qt::Key_Home:
      step(NavigationStep::First);
      return true;
    case Qt::Key_End:
      step(NavigationStep::Last);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_F6:
      giveFocusBack();
      return true;
    case Qt::Key_Space:
      // A held key would press again and again, which no mouse does.
      if (!autoRepeat)
        pressFocused();
      // Repeats are used up too, though they press nothing.
      return true;
    case Qt::Key_Z:
      if (!table_->hasDrawKey())
        return false;
      if (!autoRepeat)
        table_->drawByKey();
      return true;
    default:
      return false;
  }
}

bool TableKeyboard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_) {
    if (event->type() == QEvent::FocusIn) {
      if (focusId_ < 0 || !pressablePlaces().Ids.contains(focusId_)) {
        const Pressable places = pressablePlaces();
        // Without an earlier rectangle the first pressable place is taken, otherwise the one
        // nearest to where the frame last was.
        const int index = focusRect_.isNull() ? (places.Ids.isEmpty() ? -1 : 0)
                                              : NearestPlace(places.Rects, focusRect_.center());
        if (index >= 0) {
          focusId_ = places.Ids[index];
          focusRect_ = places.Rects[index];
        }
      }
      showFrame();
      // Sent even when the id is unchanged or -1, unlike in moveTo, because the table has only now
      // gained the focus.
      emit focusMoved(focusId_);
    } else if (event->type() == QEvent::FocusOut) {
      showFrame();
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Qt reports Shift+Tab as a key of its own, which tableKey doesn't know.
      if (key->key() == Qt::Key_Backtab) {
        giveFocusBack();
        return true;
      }
      if (PlainKeyFor(table_->window(), watched, event) != 0)
        return tableKey(key->key(), key->isAutoRepeat());
    }
    return false;
  }
  // Only events of other objects get this far, so F6 on the table gives the focus back rather than
  // taking it again.
  if (event->type() == QEvent::KeyPress &&
      PlainKeyFor(table_->window(), watched, event) == Qt::Key_F6) {
    takeFocus();
    return true;
  }
  return false;
}
