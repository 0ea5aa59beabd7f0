/*
 * Formats a count of seconds as a time of day in the C locale's style, wrapping at 86400.
 */
#include "Platform.h"

#include <ctime>

QString FormatLongTime(int seconds) {
  int s = seconds % 86400;
  // For -1 this gives 86399, or 23:59:59.
  if (s < 0) s += 86400;
  std::tm t{};
  t.tm_hour = s / 3600;
  t.tm_min = s / 60 % 60;
  t.tm_sec = s % 60;
  t.tm_mday = 30;
  t.tm_mon = 11;
  t.tm_year = 99;
  char buffer[64];
  const size_t n = std::strftime(buffer, sizeof buffer, "%X", &t);
  if (n == 0) return QString::asprintf("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(n));
}
