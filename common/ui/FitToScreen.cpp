// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "FitToScreen.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "WidgetParts.h"

namespace {

// Below one device pixel to a pixel Qt does not draw a window smaller: QT_SCALE_FACTOR
// under 1 cuts it off, and Qt offers no public scale per window. A graphics view is Qt's
// own way to show a widget tree under any transform: the proxy hands mouse presses, keys,
// focus and Tab to the embedded widgets in their own coordinates, so the window, its
// places, hit tests and tab order stay exactly as they are and only the drawing shrinks,
// text drawn at the smaller size and pictures filtered. Laying the window out again at a
// smaller size would instead change every place, font and card of both games.
class ShrunkWindow final : public QGraphicsView {
 public:
  ShrunkWindow(QWidget& window, double share) : window_(window) {
    setObjectName(window.objectName() + QStringLiteral("Shrunk"));
    setWindowTitle(window.windowTitle());
    setWindowFlags(window.windowFlags());
    // Its dialogs, message boxes and menus stay windows of their own on the screen, at
    // their own size and place; the scene would otherwise take each in as it is made.
    window.setWindowFlag(Qt::BypassGraphicsProxyWidget);
    // A dialog runs modal; its host must be made so before it is shown.
    if (qobject_cast<QDialog*>(&window))
      setWindowModality(Qt::ApplicationModal);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The widgets paint with the view's painter: the table's picture is filtered onto
    // the screen's pixels, not sampled.
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    auto* scene = new QGraphicsScene(this);
    proxy_ = scene->addWidget(&window);
    // The window's own place on the screen (which the proxy takes over) means nothing here:
    // the view shows it from its top-left corner.
    proxy_->setPos(0, 0);
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(window.size())));
    setScene(scene);
    setTransform(QTransform::fromScale(share, share));
    setFixedSize(int(std::ceil(window.width() * share)), int(std::ceil(window.height() * share)));
    window.installEventFilter(this);
  }

  ~ShrunkWindow() override {
    window_.removeEventFilter(this);
    // The proxy would delete the window with the scene.
    if (proxy_)
      proxy_->setWidget(nullptr);
  }

  void showWithWindow() {
    window_.show();
    show();
    // An inactive scene gives the window no focus, and without focus the proxy hands on
    // no context menu: the view asks to be the active window, as a window manager makes a
    // new window.
    activateWindow();
    scene()->setFocusItem(proxy_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      if (event->type() == QEvent::Hide && isVisible() && !closingWindow_)
        close();
      else if (event->type() == QEvent::WindowTitleChange)
        setWindowTitle(window_.windowTitle());
    }
    return QGraphicsView::eventFilter(watched, event);
  }

  // The window is all the scene holds: Tab past its last control comes round to its
  // first, as in the window on its own, instead of stopping there.
  bool focusNextPrevChild(bool next) override {
    for (QWidget* control = next ? window_.nextInFocusChain() : window_.previousInFocusChain();
         control != &window_;
         control = next ? control->nextInFocusChain() : control->previousInFocusChain()) {
      if (control->isEnabled() && control->isVisibleTo(&window_) &&
          (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy()) {
        control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return QGraphicsView::focusNextPrevChild(next);
  }

  // The close box: the window decides, as it would on its own.
  void closeEvent(QCloseEvent* event) override {
    if (window_.isVisible()) {
      const QScopedValueRollback<bool> closing(closingWindow_, true);
      if (!window_.close()) {
        event->ignore();
        return;
      }
    }
    QGraphicsView::closeEvent(event);
  }

 private:
  QWidget& window_;
  QPointer<QGraphicsProxyWidget> proxy_;
  bool closingWindow_ = false;
};

}  // namespace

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

double ShrinkInsideFrame(QSize size, QSize area) {
  if (ShrinkToFit(size, area) >= 1.0)
    return 1.0;
  const QSize room = area - FrameAllowance;
  const double share =
      std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
  return std::max(0.0, std::floor(share * 1000.0) / 1000.0);
}

std::unique_ptr<QGraphicsView> ShowShrunkIfTooLarge(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return nullptr;
  const QRect area = screen->availableGeometry();
  const double share = ShrinkInsideFrame(window.size(), area.size());
  if (share >= 1.0 || share <= 0.0)
    return nullptr;
  auto host = std::make_unique<ShrunkWindow>(window, share);
  host->move(PlaceInside(area.center() - host->rect().center(), FramedSize(host.get()), area));
  host->showWithWindow();
  return host;
}
