// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QPlainTextEdit>

// The editable rules text. Whatever is pasted or dropped into it arrives as plain text
// or not at all: Qt 6.4's own insertion reads the first of the offered formats without
// checking that there is one, and an empty X clipboard (a fresh login, no clipboard
// manager) offers none, so Ctrl+V, Shift+Insert or a middle click ended the program.
class RulesTextEdit final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  // The most characters one paste or drop inserts. The text wraps into a narrow box, so
  // a clipboard of many megabytes would keep the window busy laying out lines for long.
  static constexpr qsizetype MaxInsertedLength = 10'000;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};
