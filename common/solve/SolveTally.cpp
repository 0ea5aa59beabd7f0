// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SolveTally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

ShareInterval WilsonInterval(std::int64_t won, std::int64_t deals) {
  if (deals <= 0)
    return {};
  constexpr double Z = 1.959963984540054;  // two-sided 95 % of the normal distribution
  const double n = static_cast<double>(deals);
  const double p = static_cast<double>(won) / n;
  const double z2 = Z * Z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = Z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

void SolveTally::add(bool winnable, double ms) {
  ++deals;
  won += winnable ? 1 : 0;
  totalMs += ms;
  maxMs = std::max(maxMs, ms);
}

void SolveTally::merge(const SolveTally& other) {
  deals += other.deals;
  won += other.won;
  totalMs += other.totalMs;
  maxMs = std::max(maxMs, other.maxMs);
}

std::string SolveTally::summary() const {
  const double share = deals == 0 ? 0.0 : 100.0 * static_cast<double>(won) / deals;
  const double mean = deals == 0 ? 0.0 : totalMs / static_cast<double>(deals);
  const ShareInterval interval = WilsonInterval(won, deals);
  char text[200];
  std::snprintf(text, sizeof text,
                "%lld deals, %lld winnable (%.1f %%, 95 %% interval %.2f to %.2f %%), mean %.1f "
                "ms, max %.1f ms",
                static_cast<long long>(deals), static_cast<long long>(won), share, interval.low,
                interval.high, mean, maxMs);
  return text;
}

std::optional<SolveTally> SolveTally::parse(std::string_view line) {
  // sscanf needs a terminated text, and a summary line is short.
  if (line.size() > 190)
    return std::nullopt;
  const std::string text(line);
  long long deals = 0;
  long long won = 0;
  double share = 0;
  double low = 0;
  double high = 0;
  double mean = 0;
  double max = 0;
  int end = -1;
  const int read = std::sscanf(
      text.c_str(),
      "%lld deals, %lld winnable (%lf %%, 95 %% interval %lf to %lf %%), mean %lf ms, max %lf ms%n",
      &deals, &won, &share, &low, &high, &mean, &max, &end);
  if (read != 7 || end != static_cast<int>(text.size()) || deals < 0 || won < 0 || won > deals ||
      mean < 0 || max < 0 || text.front() < '0' || text.front() > '9')
    return std::nullopt;
  SolveTally tally;
  tally.deals = deals;
  tally.won = won;
  tally.totalMs = mean * static_cast<double>(deals);
  tally.maxMs = max;
  return tally;
}
