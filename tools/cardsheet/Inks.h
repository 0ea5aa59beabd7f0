// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QColor>

// The few inks of a printed deck. The outline of a red card is exactly Red.
namespace Ink {
inline const QColor White(255, 255, 255);
inline const QColor Black(0, 0, 0);
inline const QColor Red(204, 0, 0);
inline const QColor Blue(28, 64, 150);
inline const QColor LightBlue(120, 156, 220);
inline const QColor Gold(240, 188, 40);
inline const QColor Skin(252, 222, 190);
inline const QColor Brown(122, 70, 28);
inline const QColor Grey(150, 150, 150);
}  // namespace Ink
