// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the help window goes, all in screen pixels: `size` is its size with its frame,
// `game` the game window's frame, `table` the table on the screen, `keepClear` the
// controls of the game window's left band and `area` the screen's free area. Beside the
// game window, right or else left, where the area has room; otherwise the place inside
// the area that covers none of the controls and the least of the table, of those the
// nearest to the right of the game window. Returns the frame's top-left corner.
QPoint HelpWindowPlace(QSize size, QRect game, QRect table, const QList<QRect>& keepClear,
                       QRect area);
