// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The floor for start-up figures: the smallest Qt Widgets program with a window of the
// games' size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(1014, 610);
  window.show();
  return app.exec();
}
