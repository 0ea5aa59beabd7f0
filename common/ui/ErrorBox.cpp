// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "ErrorBox.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "ScreenCentredMessageBox.h"

// Completes an error message's punctuation, then shows it in a box that blocks the caller until
// dismissed.
QString ErrorBoxText(const QString& text) {
  // back() needs a non-empty string; '?' (63) exceeds '.' (46) and gains a stop, '!' (33) does
  // not.
  if (!text.isEmpty() && text.back() > u'.')
    return text + u'.';
  return text;
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  CaptionWideMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                            ErrorBoxText(text), QMessageBox::Ok, parent);
  box.exec();
}
