// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QString>

class QWidget;

// The error text as the box shows it: a full stop is added when the last character's
// code is higher than that of '.', so "...Integerwert" gets one and "...)" does not.
QString ErrorBoxText(const QString& text);

// Shows an error modally: the application's title as caption, the error icon, one OK.
void ShowErrorBox(QWidget* parent, const QString& text);
