// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "GameTable.h"

#include <QMouseEvent>
#include <QPainter>

#include "WidgetParts.h"

void GameTable::compose(const RoundState& counters) {
  spots_ = placesNow();
  spotsMade_ = true;
  draw(counters);
  update();
  emit composedAnew();
}

QList<TableSpot> GameTable::spots() const {
  if (!spotsMade_) {
    spots_ = placesNow();
    spotsMade_ = true;
  }
  return spots_;
}

void GameTable::draw(const RoundState& counters) {
  shown_ = counters;
  const int scale = devicePixelRatioF() > 1 ? 2 : 1;
  const QSize pixels = size() * scale;
  // One picture for the widget's life, made white again for each composition: a new
  // 2 MB picture at every press would cost more than drawing the whole table.
  if (composed_.size() != pixels) {
    composed_ = QImage(pixels, QImage::Format_RGB32);
    composed_.setDevicePixelRatio(scale);
  }
  composed_.fill(Qt::white);
  paintTable(composed_, counters);
}

void GameTable::paintEvent(QPaintEvent*) {
  // A platform paint request finds the table unchanged since the last composition, so it
  // only shows the picture; the round's end was decided after the action that changed
  // the table. Only a change of size or screen makes it compose again.
  const int scale = devicePixelRatioF() > 1 ? 2 : 1;
  if (composed_.isNull() || composed_.size() != size() * scale)
    draw(shown_);
  QPainter painter(this);
  // At a device ratio between the two card sheets' (a window shrunk to fit its screen, a
  // fractional scale) the picture is filtered, not sampled, onto the device pixels.
  if (devicePixelRatioF() != composed_.devicePixelRatio())
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QPoint(0, 0), composed_);
}

void GameTable::mousePressEvent(QMouseEvent* event) {
  emit acted(pressAt(event->position().toPoint()));
}

void GameTable::drawStatusLine(QImage& picture, const QString& text, int centreX, int top) {
  QPainter painter(&picture);
  QFont font(UiFontFamily());
  font.setPointSize(18);
  font.setBold(true);
  font.setItalic(true);
  painter.setFont(font);
  painter.setPen(QColor(0, 0, 128));
  const QFontMetrics metrics = painter.fontMetrics();
  const int left = centreX - metrics.horizontalAdvance(text) / 2;
  painter.drawText(left, top + metrics.ascent(), text);
}
