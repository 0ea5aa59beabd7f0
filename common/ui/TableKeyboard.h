// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include "PlaceNavigation.h"

class CardRing;
class GameTable;
class QWidget;

// Keyboard play on a table. F6 anywhere in the window gives the table the focus and F6
// or Tab there gives it back to the control that had it; the table itself is no Tab
// stop. While it has the focus the arrow keys, Home and End move a focus frame between
// the places a press can act on, Space presses the place under it as the mouse would,
// and the game's draw key draws. The frame follows the cards as they go and shows only
// while the table has the focus; mouse presses leave it where it is.
class TableKeyboard final : public QObject {
  Q_OBJECT

 public:
  explicit TableKeyboard(GameTable* table);
  ~TableKeyboard() override;

  // The place under the focus frame, or -1 before the table first had the focus.
  int focusedSpot() const { return focusId_; }
  bool frameShown() const;
  // Moves the frame to a pressable place (a screen reader's "focus this").
  void focusSpot(int id);
  GameTable* table() const { return table_; }

 signals:
  // The frame moved while the table has the focus, or the table took the focus.
  void focusMoved(int id);
  // An arrow key found no place that way; the frame stays.
  void stepBlocked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Pressable;
  Pressable pressablePlaces() const;
  void follow();
  void moveTo(int id, QRect rect);
  void step(NavigationStep step);
  void pressFocused();
  void takeFocus();
  void giveFocusBack();
  bool tableKey(int key, bool autoRepeat);
  void showFrame();

  GameTable* table_;
  CardRing* frame_;
  QPointer<QWidget> returnTo_;
  int focusId_ = -1;
  QRect focusRect_;
};
