// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PlaceNavigation.h"

#include <cstdlib>
#include <limits>

// Picks list indexes by comparing the centres of rectangles: one function weighs direction and
// sideways offset, the other plain distance. Both scan in list order, keep no state between calls
// and replace the best only on a strictly smaller value, so equal candidates resolve to the lower
// index.
int NextPlace(const QList<QRect>& places, int current, NavigationStep step,
              const QList<bool>& faceUp) {
  if (places.isEmpty())
    return -1;
  // An out-of-range `current` ends here whatever the step, so places[current] below is read only
  // with a valid index.
  if (current < 0 || current >= places.size() || step == NavigationStep::First ||
      step == NavigationStep::Last) {
    const bool last = step == NavigationStep::Last;
    const int card = int(last ? faceUp.lastIndexOf(true) : faceUp.indexOf(true));
    // The index is -1 without a face-up entry; the upper bound covers a `faceUp` longer than
    // `places`.
    if (card >= 0 && card < places.size())
      return card;
    return last ? int(places.size()) - 1 : 0;
  }

  const QPoint from = places[current].center();
  int best = current;
  long bestCost = std::numeric_limits<long>::max();
  for (int i = 0; i < places.size(); ++i) {
    const QPoint d = places[i].center() - from;
    long along = 0, across = 0;
    switch (step) {
      case NavigationStep::Left:
        along = -d.x(), across = d.y();
        break;
      case NavigationStep::Right:
        along = d.x(), across = d.y();
        break;
      case NavigationStep::Up:
        along = -d.y(), across = d.x();
        break;
      case NavigationStep::Down:
        along = d.y(), across = d.x();
        break;
      case NavigationStep::First:
      case NavigationStep::Last:
        break;
    }
    // This also drops `current` itself, whose offset is zero.
    if (along <= 0)
      continue;
    // Straying sideways counts double, so a step keeps to its row or column where it
    // can, and still reaches a place off to the side when nothing lies straight ahead.
    const long cost = along + 2 * std::labs(across);
    // For Right, offset (100, 0) costs 100 and beats the nearer (40, 40) at 120.
    if (cost < bestCost) {
      bestCost = cost;
      best = i;
    }
  }
  return best;
}

int NearestPlace(const QList<QRect>& places, QPoint point) {
  int best = -1;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < places.size(); ++i) {
    const QPoint d = places[i].center() - point;
    // Squared distances sort like real ones, so no root is needed.
    const long distance = long(d.x()) * d.x() + long(d.y()) * d.y();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}
