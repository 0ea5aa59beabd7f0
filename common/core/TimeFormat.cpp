// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "TimeFormat.h"

#include <QDate>
#include <ctime>

// Both functions fill a std::tm by hand and let strftime write it in the C locale's own format,
// with a fixed numeric form as fallback when strftime returns 0.
QString FormatElapsed(int seconds) {
  int s = seconds % 86400;
  // The remainder keeps a negative sign: -1 stays -1, becomes 86399 and reads as 23:59:59.
  if (s < 0)
    s += 86400;
  std::tm t{};
  t.tm_hour = s / 3600;
  t.tm_min = s / 60 % 60;
  t.tm_sec = s % 60;
  t.tm_mday = 30;
  t.tm_mon = 11;
  t.tm_year = 99;
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, "%X", &t);
  if (n == 0)
    return QString::asprintf("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(n));
}

QString FormatListDate(const QDate& date) {
  std::tm t{};
  t.tm_mday = date.day();
  t.tm_mon = date.month() - 1;
  t.tm_year = date.year() - 1900;
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, "%x", &t);
  if (n == 0)
    return date.toString(QStringLiteral("dd.MM.yyyy"));
  return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(n));
}
