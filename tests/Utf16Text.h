// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a UTF-16 file holding `text`, with its byte order mark, as Windows writes
// INI files in Unicode.
inline QByteArray Utf16File(const QString& text, bool littleEndian) {
  QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
  for (const QChar c : text) {
    const char low = char(c.unicode() & 0xFF);
    const char high = char(c.unicode() >> 8);
    out += littleEndian ? low : high;
    out += littleEndian ? high : low;
  }
  return out;
}
