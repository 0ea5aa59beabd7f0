// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "HelpPlacement.h"

#include <limits>

#include "WidgetParts.h"

namespace {

constexpr int GapToGame = 8;

qint64 CoveredArea(QRect window, QRect part) {
  const QRect covered = window.intersected(part);
  return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

}  // namespace

QPoint HelpWindowPlace(QSize size, QRect game, QRect table, const QList<QRect>& keepClear,
                       QRect area) {
  const QPoint right(game.right() + 1 + GapToGame, game.top());
  const QPoint left(game.left() - GapToGame - size.width(), game.top());
  if (right.x() + size.width() <= area.right() + 1)
    return PlaceInside(right, size, area);
  if (left.x() >= area.left())
    return PlaceInside(left, size, area);
  // The covered share of the table changes only where an edge of the window meets an edge
  // of the area, the table, a control or the game window: the best place is among these.
  QList<int> xs{area.left(),      area.right() + 1 - size.width(), right.x(),
                left.x(),         table.left() - size.width(),     table.right() + 1,
                game.right() + 1, game.left() - size.width()};
  QList<int> ys{area.top(),
                area.bottom() + 1 - size.height(),
                game.top(),
                table.top() - size.height(),
                table.bottom() + 1,
                game.bottom() + 1,
                game.top() - size.height()};
  for (const QRect& control : keepClear) {
    xs << control.right() + 1 << control.left() - size.width();
    ys << control.bottom() + 1 << control.top() - size.height();
  }
  QPoint best = PlaceInside(right, size, area);
  // Covering a control weighs more than any share of the table.
  auto cost = [&](QPoint place) {
    const QRect window(place, size);
    qint64 controls = 0;
    for (const QRect& control : keepClear)
      controls += CoveredArea(window, control);
    return std::pair{controls, CoveredArea(window, table)};
  };
  auto bestCost = std::pair{std::numeric_limits<qint64>::max(), qint64(0)};
  qint64 bestDistance = 0;
  for (const int x : xs) {
    for (const int y : ys) {
      const QPoint place = PlaceInside({x, y}, size, area);
      const auto placeCost = cost(place);
      const QPoint off = place - right;
      const qint64 distance = qint64(off.x()) * off.x() + qint64(off.y()) * off.y();
      if (placeCost < bestCost || (placeCost == bestCost && distance < bestDistance)) {
        best = place;
        bestCost = placeCost;
        bestDistance = distance;
      }
    }
  }
  return best;
}
