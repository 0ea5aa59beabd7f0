// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QSize>
#include <memory>

#include "TableLayout.h"

class QGraphicsView;
class QWidget;

// The main window's client area, fixed: the side panel, then the table's canvas. And the
// room its frame may take around it: about a caption bar and two thin borders, which are
// not known until the window is shown.
constexpr int SidePanelWidth = 169;
constexpr QSize MainWindowSize(SidePanelWidth + TableCanvasWidth, TableCanvasHeight);
constexpr QSize FrameAllowance(8, 40);

// The share of its size a window of `size` and its frame may keep to fit into `area`
// (both in the same pixels): 1 where it fits, otherwise the largest smaller share.
double ShrinkToFit(QSize size, QSize area);

// With an application open: the smaller QT_SCALE_FACTOR under which the main window fits
// the primary screen's available area at a device ratio of 1 or more, or 0 when it fits
// as it is or no smaller factor helps.
double FittingScaleFactor();

// The share of its size a window of client size `size` may keep so that, shrunk, it fits
// into `area` together with its frame, which keeps its size: 1 where it fits as it is.
double ShrinkInsideFrame(QSize size, QSize area);

// Where `window`, a top-level widget of fixed size, does not fit the primary screen's free
// area at the device ratio it has: shows it shrunk as a whole inside a window of its own
// and returns that. Otherwise does nothing and returns null, and the caller shows
// `window` as always. `window` stays the caller's and is given back unembedded when the
// returned window goes; closing either closes both. A dialog run with exec() afterwards
// runs modal inside it.
std::unique_ptr<QGraphicsView> ShowShrunkIfTooLarge(QWidget& window);
