// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QImage>
#include <QWidget>

// A game's paint box: composes the whole table into an off-screen picture whenever
// the rules ask for a repaint, and shows that picture in its paint event.
class GameTable : public QWidget {
  Q_OBJECT

 public:
  explicit GameTable(QWidget* parent) : QWidget(parent) {}

  // The game's deal (before the window's own steps of a deal).
  virtual void Deal() = 0;
  // Extra reset when the player asks for a new game.
  virtual void NewGameReset() {}
  // Extra step after the round message has been closed.
  virtual void AfterRoundMessage() {}
  // A control of the game's own on the window's inner panel (tab order follows it).
  virtual QWidget* ExtraControl() { return nullptr; }

  // The repaint the rules ask for: compose now, show at the next paint event, and run
  // CheckRoundEnd before returning, so the operation that asked sees its outcome.
  void Repaint();

  // The last composed table: the paint box's size in pixels, at CardScale() device
  // pixels to a pixel.
  const QImage& Composed() const { return composed_; }

 protected:
  // Draws the table onto `picture`, which is white and the paint box's size. Places,
  // rectangles and text are in pixels; cards go through DrawCard at CardScale().
  virtual void Compose(QImage& picture) = 0;
  virtual void CheckRoundEnd() = 0;
  void paintEvent(QPaintEvent* event) override;

  // 2 on a screen with more than one device pixel to a pixel, where the cards come from
  // the sheet drawn at twice the size; 1 otherwise.
  int CardScale() const { return composed_.isNull() ? 1 : int(composed_.devicePixelRatio()); }

  // The status line in its navy bold italic, its top-left corner at (left, top), where
  // left centres it on `centreX`.
  static void DrawStatusLine(QImage& picture, const QString& text, int centreX, int top);

 private:
  void ComposeFresh();

  QImage composed_;
};
