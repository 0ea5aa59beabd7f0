// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QMessageBox>

// A message box at least as wide as its caption needs on the window manager's caption
// bar, where the caption shares the room with the icon and the caption's buttons. Qt
// sizes a box by its text and allows only a little for the caption, so a short text such
// as "Runde 2 starten" left "Merovan" cut to "M…n".
class CaptionWideMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Runs whenever the box has got its final size.
  virtual void placeOnScreen() {}

 private:
  void widenForCaption();
};

// A message box centred on its screen rather than over its parent, which may lie
// anywhere; a box larger than the screen keeps its top-left corner on it.
class ScreenCentredMessageBox final : public CaptionWideMessageBox {
 public:
  using CaptionWideMessageBox::CaptionWideMessageBox;

 protected:
  void placeOnScreen() override;
};
