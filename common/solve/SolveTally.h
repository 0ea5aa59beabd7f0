// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 95 % confidence interval for a share, in percent.
struct ShareInterval {
  double low = 0;
  double high = 100;
};
// Wilson's interval for `won` of `deals`; it stays inside 0..100 % and is sound at shares
// near either end, where the normal approximation is not. No deals: 0 to 100 %.
ShareInterval WilsonInterval(std::int64_t won, std::int64_t deals);

// The counts behind a run's closing line; 64 bits, so that no run is long enough to wrap
// them.
struct SolveTally {
  std::int64_t deals = 0;
  std::int64_t won = 0;
  double totalMs = 0;
  double maxMs = 0;

  void add(bool winnable, double ms);
  // As if the other run's searches had been made in this one. False, and nothing
  // changed, when the counts together would not fit 64 bits.
  bool merge(const SolveTally& other);
  // "DEALS deals, WON winnable (P %, 95 % interval L to H %), mean M ms, max X ms" ("1 deal"
  // for one), with P, M and X to one decimal and L and H to two.
  std::string summary() const;
};

// What ReadSummary() made of a line: the tally, or why the line gives none. A line that
// does not begin like a summary is `noSummary`; one that does but whose figures no run can
// have (a count past 64 bits, more winnable than deals, a figure of another form than
// summary() writes, a time past 317 years or a mean above the max) says so in `fault`.
struct SummaryRead {
  std::optional<SolveTally> tally;
  bool noSummary = false;
  std::string fault;
};
// Reads a line that SolveTally::summary() wrote; the total time comes back from the
// rounded mean.
SummaryRead ReadSummary(std::string_view line);
