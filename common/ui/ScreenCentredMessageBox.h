// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QMessageBox>

// A message box centred on its screen rather than over its parent, which may lie
// anywhere; a box larger than the screen keeps its top-left corner on it.
class ScreenCentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override;
};
