// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TimeFormat.h"

#include <QDate>
#include <ctime>
#include <cwchar>

QString FormatElapsed(int seconds) {
  int s = seconds % 86400;
  if (s < 0)
    s += 86400;
  return QString::asprintf("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
}

QString FormatListDate(const QDate& date) {
  std::tm t{};
  t.tm_mday = date.day();
  t.tm_mon = date.month() - 1;
  t.tm_year = date.year() - 1900;
  // Formats that name the weekday read it from here.
  t.tm_wday = date.dayOfWeek() % 7;
  t.tm_yday = date.dayOfYear() - 1;
  // Wide characters come out right in any locale's character set; Qt would take the
  // narrow bytes for UTF-8 whatever the locale's own set is.
  wchar_t buffer[128];
  const size_t n = std::wcsftime(buffer, sizeof buffer / sizeof buffer[0], L"%x", &t);
  if (n == 0)
    return date.toString(QStringLiteral("dd.MM.yyyy"));
  return QString::fromWCharArray(buffer, static_cast<qsizetype>(n));
}
