// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RulesTextEdit.h"

#include <QMimeData>

bool RulesTextEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source && source->hasText();
}

void RulesTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source))
    return;
  QString text = source->text();
  if (text.size() > MaxInsertedLength) {
    // Cut between characters, not inside a surrogate pair.
    qsizetype length = MaxInsertedLength;
    if (text.at(length - 1).isHighSurrogate())
      --length;
    text.truncate(length);
  }
  insertPlainText(text);
}
