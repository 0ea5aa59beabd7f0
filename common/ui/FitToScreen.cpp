// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "FitToScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

double ShrinkToFit(QSize size, QSize area) {
  const QSize needed = size + FrameAllowance;
  if (needed.width() <= area.width() && needed.height() <= area.height())
    return 1.0;
  const double share =
      std::min(double(area.width()) / needed.width(), double(area.height()) / needed.height());
  // Rounded down, so that rounding the window's pixels cannot push it over the edge.
  return std::floor(share * 1000.0) / 1000.0;
}

double FittingScaleFactor() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return 0;
  const double share = ShrinkToFit(MainWindowSize, screen->availableGeometry().size());
  if (share >= 1.0 || share <= 0.0)
    return 0;
  // Qt paints at no less than one device pixel to a pixel: below a ratio of 1 the windows
  // would shrink and their contents be cut off, so a screen smaller than the window at 1
  // keeps the window at 1. The ratio may come from the platform as well as from the factor.
  const double ratio = screen->devicePixelRatio();
  const double fittingRatio = std::max(1.0, ratio * share);
  if (fittingRatio >= ratio)
    return 0;
  bool set = false;
  const double current = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
  return (set && current > 0 ? current : 1.0) * fittingRatio / ratio;
}
