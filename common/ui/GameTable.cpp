// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "GameTable.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "WidgetParts.h"

void GameTable::compose(const RoundState& counters) {
  updateSpots();
  draw(counters);
  update();
  emit composedAnew();
}

void GameTable::act(const Move& move) {
  moveTouched_ = move.Touched;
  emit acted(move.Result);
  // A later composition follows a change from elsewhere (a deal, a position a test set
  // up), which may have touched any place.
  moveTouched_.reset();
}

QList<TableSpot> GameTable::spots() const {
  if (!spotsMade_) {
    for (const int id : placeOrder()) {
      if (std::optional<TableSpot> spot = spotNow(id))
        spots_ << *spot;
    }
    spotsMade_ = true;
  }
  return spots_;
}

void GameTable::updateSpots() {
  const std::optional<QList<int>> touched = std::exchange(moveTouched_, std::nullopt);
  // Nobody has read a list yet, so there is no change to tell.
  if (!spotsMade_) {
    spots();
    return;
  }
  const QList<int> order = placeOrder();
  auto at = [this](int id) -> qsizetype {
    for (qsizetype i = 0; i < spots_.size(); ++i) {
      if (spots_[i].Id == id)
        return i;
    }
    return -1;
  };
  QList<SpotChange> changes;
  for (const int id : order) {
    if (touched && !touched->contains(id))
      continue;
    const qsizetype index = at(id);
    SpotChange change{id, index < 0 ? std::nullopt : std::optional(spots_[index]), spotNow(id)};
    if (change.Before != change.After)
      changes << std::move(change);
  }
  if (changes.isEmpty())
    return;
  emit spotsChanging(changes);
  for (const SpotChange& change : std::as_const(changes)) {
    const qsizetype index = at(change.Id);
    if (index >= 0 && change.After) {
      spots_[index] = *change.After;
    } else if (index >= 0) {
      spots_.removeAt(index);
    } else {
      // Before the first place that comes later in reading order.
      const qsizetype rank = order.indexOf(change.Id);
      qsizetype before = 0;
      while (before < spots_.size() && order.indexOf(spots_[before].Id) < rank)
        ++before;
      spots_.insert(before, *change.After);
    }
  }
  emit spotsChanged(changes);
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
  act(pressAt(event->position().toPoint()));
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
