// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "ScreenCentredMessageBox.h"

#include <QEvent>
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

bool CaptionWideMessageBox::event(QEvent* event) {
  // QMessageBox fixes its size again at every layout request, after its show event too.
  const bool handled = QMessageBox::event(event);
  if (event->type() == QEvent::LayoutRequest && isVisible()) {
    widenForCaption();
    placeOnScreen();
  }
  return handled;
}

void CaptionWideMessageBox::showEvent(QShowEvent* event) {
  // The box has its size only here, and is not on the screen yet: set now, it appears
  // at its width and in its place at once.
  QMessageBox::showEvent(event);
  widenForCaption();
  placeOnScreen();
}

void CaptionWideMessageBox::widenForCaption() {
  const int frame = FramedSize(this).width() - width();
  const int limit = (screen() ? screen()->availableGeometry().width() : width()) - frame;
  const int wanted = CaptionWidth(windowTitle(), font(), limit);
  if (wanted > width())
    setFixedWidth(wanted);
}

void ScreenCentredMessageBox::placeOnScreen() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
  if (const QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    const QSize frame = FramedSize(this);
    move(PlaceInside(area.center() - QPoint(frame.width() / 2, frame.height() / 2), frame, area));
  }
}
