// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "WidgetParts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

// Builds child widgets for windows laid out by hand, and holds helpers for keys, fonts, window
// placement and a frame around a card. The builders place each part in its parent's coordinates
// without a layout, and the parent then owns it. FramedSize gives a window's outer size, which
// PlaceInside needs if the frame is to stay inside the area too.
QWidget* MakePanel(QWidget* parent, const char* name, QColor color, QRect geometry) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, color);
  panel->setPalette(palette);
  panel->setGeometry(geometry);
  return panel;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Inside a dialog a push button is auto-default unless told otherwise, and Enter would then
  // press it whenever it has the focus.
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(place);
  label->adjustSize();
  return label;
}

int PlainKeyFor(const QWidget* window, QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
    return 0;
  const auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != window)
    return 0;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Shift+Esc gives 0 here, while the keypad's Enter passes, since its keypad flag is masked out.
  if (key->modifiers() & ~Qt::KeypadModifier)
    return 0;
  return key->key();
}

QString UiFontFamily() {
  static const QString family = QFontDatabase::hasFamily(QStringLiteral("Verdana"))
                                    ? QStringLiteral("Verdana")
                                    : QStringLiteral("DejaVu Sans");
  return family;
}

// QRect's right() and bottom() lie one short of the true edge, hence the + 1. In an area 1000 wide
// from 0, a window 300 wide wanted at 900 goes to 700; for one 1200 wide the min gives -200 and
// the max brings it back to 0.
QPoint PlaceInside(QPoint wanted, QSize size, const QRect& area) {
  // Right and bottom first, then left and top, so the top-left corner wins.
  const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}

QSize FramedSize(const QWidget* window) {
  // Before its native window exists a widget's frame geometry is a guess that can even
  // come out smaller than the widget.
  if (window->testAttribute(Qt::WA_WState_Created)) {
    const QSize own = window->frameGeometry().size();
    // Equal sizes are read as no frame known yet, so the search below goes on.
    if (own != window->size())
      return own;
  }
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    const QSize frame = other->frameGeometry().size() - other->size();
    if (other != window && other->isVisible() && frame.width() >= 0 && frame.height() >= 0 &&
        !frame.isNull())
      return window->size() + frame;
  }
  return window->size();
}

CardRing::CardRing(QWidget* table, const QString& objectName, int margin, QColor colour)
    : QWidget(table), margin_(margin), colour_(colour) {
  setObjectName(objectName);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void CardRing::placeAround(QRect card) {
  setGeometry(card.adjusted(-margin_, -margin_, margin_, margin_));
}

void CardRing::paintEvent(QPaintEvent*) {
  constexpr int Width = 5;
  QPainter painter(this);
  auto ring = [&](QRect outer, int width, QColor colour) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(outer);
    path.addRect(outer.adjusted(width, width, -width, -width));
    painter.fillPath(path, colour);
  };
  // The coloured ring, 3 wide and 1 pixel in, is painted over the black one of 5, which leaves a
  // black line of 1 pixel on either side.
  ring(rect(), Width, Qt::black);
  ring(rect().adjusted(1, 1, -1, -1), Width - 2, colour_);
}
