// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

enum class NavigationStep { Left, Right, Up, Down, First, Last };

// Where a step of the keyboard's focus frame goes among `places`: the index of the
// nearest place whose centre lies in the step's direction from the centre of
// places[current], or the first or last place. Stays at `current` when nothing lies
// that way; -1 only for an empty list. A `current` of -1 (no focus yet) goes to the first.
// With `faceUp` (one entry per place), First and Last go to the first and the last place
// that shows a card face up, as a player reads the table; a pile of backs (Halvorin's
// stock, below the base row's left half) is no card to read. Without any, to the first
// and the last place.
int NextPlace(const QList<QRect>& places, int current, NavigationStep step,
              const QList<bool>& faceUp = {});

// The index of the place whose centre lies nearest to `point`; -1 for an empty list.
// Ties go to the earlier place.
int NearestPlace(const QList<QRect>& places, QPoint point);
