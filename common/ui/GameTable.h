// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

#include "TableSpots.h"

// A game's paint box: composes the whole table into an off-screen picture whenever
// the rules ask for a repaint, and shows that picture in its paint event.
class GameTable : public QWidget, public TableSpotSource {
  Q_OBJECT

 public:
  explicit GameTable(QWidget* parent) : QWidget(parent) {}

  // The game's deal (before the window's own steps of a deal).
  virtual void deal() = 0;
  // Extra reset when the player asks for a new game.
  virtual void resetForNewGame() {}
  // Extra step after the round message has been closed.
  virtual void afterRoundMessage() {}
  // A control of the game's own on the window's inner panel (tab order follows it).
  virtual QWidget* extraControl() { return nullptr; }

  // The repaint the rules ask for: compose now, show at the next paint event, and run
  // checkRoundEnd before returning, so the operation that asked sees its outcome.
  void refresh();

  // A press with any mouse button at a point of the paint box; modifiers do not count.
  virtual void pressAt(QPoint point) = 0;
  // The keyboard's press: a mouse press on the middle of the place.
  void pressSpot(const TableSpot& place) override { pressAt(place.Rect.center()); }

 signals:
  // Each repaint the rules ask for, after composing and before the round-end check.
  void changed();

 public:
  // Where the game's fixed layout frame starts on the paint box, which centres it; set
  // by every repaint.
  std::int32_t OriginX = 0;
  std::int32_t OriginY = 0;

  // The last composed table: the paint box's size in pixels, at cardScale() device
  // pixels to a pixel.
  const QImage& composed() const { return composed_; }

 protected:
  // Draws the table onto `picture`, which is white and the paint box's size. Places,
  // rectangles and text are in pixels; cards go through DrawCard at cardScale().
  virtual void paintTable(QImage& picture) = 0;
  virtual void checkRoundEnd() = 0;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

  // Centres a layout frame of this size on the paint box.
  void centreFrame(int frameWidth, int frameHeight) {
    OriginX = (width() - frameWidth) / 2;
    OriginY = (height() - frameHeight) / 2;
  }

  // 2 on a screen with more than one device pixel to a pixel, where the cards come from
  // the sheet drawn at twice the size; 1 otherwise.
  int cardScale() const { return composed_.isNull() ? 1 : int(composed_.devicePixelRatio()); }

  // The status line in its navy bold italic, its top-left corner at (left, top), where
  // left centres it on `centreX`.
  static void drawStatusLine(QImage& picture, const QString& text, int centreX, int top);

 private:
  void composeFresh();

  QImage composed_;
};
