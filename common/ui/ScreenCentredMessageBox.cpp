// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "ScreenCentredMessageBox.h"

#include <QScreen>

#include "WidgetParts.h"

void ScreenCentredMessageBox::showEvent(QShowEvent* event) {
  // The box has its final size only here, and is not on the screen yet: moved now, it
  // appears in its place at once.
  QMessageBox::showEvent(event);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
  if (const QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    const QSize frame = FramedSize(this);
    move(PlaceInside(area.center() - QPoint(frame.width() / 2, frame.height() / 2), frame, area));
  }
}
