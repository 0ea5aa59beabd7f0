// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "ScreenCentredMessageBox.h"

#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

#include "WidgetParts.h"

namespace {

// The width a caption needs: its text in a bold caption font a quarter larger than the
// box's own, and room for the icon and up to four buttons, each about twice that font's
// height wide; at most `limit`.
int CaptionWidth(const QString& caption, const QFont& font, int limit) {
  QFont captionFont = font;
  captionFont.setBold(true);
  if (captionFont.pointSizeF() > 0)
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
  else
    captionFont.setPixelSize(qRound(captionFont.pixelSize() * 1.25));
  const QFontMetrics metrics(captionFont);
  return std::min(limit, metrics.horizontalAdvance(caption) + 5 * 2 * metrics.height());
}

}  // namespace

void CaptionWideMessageBox::showEvent(QShowEvent* event) {
  // QMessageBox fixes its size here; widened after it, the box appears at its width.
  QMessageBox::showEvent(event);
  const int limit = screen() ? screen()->availableGeometry().width() : width();
  const int wanted = CaptionWidth(windowTitle(), font(), limit);
  if (wanted > width())
    setFixedWidth(wanted);
}

void ScreenCentredMessageBox::showEvent(QShowEvent* event) {
  // The box has its final size only here, and is not on the screen yet: moved now, it
  // appears in its place at once.
  CaptionWideMessageBox::showEvent(event);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
  if (const QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    const QSize frame = FramedSize(this);
    move(PlaceInside(area.center() - QPoint(frame.width() / 2, frame.height() / 2), frame, area));
  }
}
