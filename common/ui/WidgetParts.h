// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QObject;
class QPushButton;

// Small builders for the fixed layouts of the window and the best list: each part gets
// its component name as object name, so tests and tools can find it.
QWidget* MakePanel(QWidget* parent, const char* name, QColor color, QRect geometry);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place);

// "Verdana" where it is installed; otherwise DejaVu Sans, which has the same wide, open
// shapes and comes with every Debian desktop. Naming a family that exists spares the
// font matching a fallback search at start-up.
QString UiFontFamily();

// The key of a key press or shortcut override without modifiers (the keypad's Enter
// counts) that is bound for a widget inside `window`; 0 for any other event. Windows
// use it to take Esc and Enter before any child sees them.
int PlainKeyFor(const QWidget* window, QObject* watched, QEvent* event);

// Where a window of `size` goes: at `wanted` where it fits into `area`, otherwise moved
// just enough to lie inside it. A window larger than the area keeps its top-left corner
// in it, so that its caption can still be grabbed.
QPoint PlaceInside(QPoint wanted, QSize size, const QRect& area);

// A window's size with its frame: its own frame once the window system has given it one,
// else that of another shown window of the program, which the window manager frames alike.
QSize FramedSize(const QWidget* window);

// A frame drawn over the table around a card, outside the card by `margin` pixels: black,
// `colour`, black rings, 5 pixels in all. It takes no mouse press and no focus, so the
// composed table stays the mouse player's picture. The keyboard's focus frame and the
// help window's mark of the next move are two of them.
class CardRing final : public QWidget {
 public:
  CardRing(QWidget* table, const QString& objectName, int margin, QColor colour);
  void placeAround(QRect card);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int margin_;
  QColor colour_;
};
