// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "SolveTally.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The longest whole part of a time: 10^13 ms are some 317 years, longer than any run, and
// a double still carries such a time to its tenth.
constexpr std::size_t MaxTimeDigits = 13;

// Takes ASCII digits only, whatever the locale, and unlike std::isdigit has a defined answer for a
// negative char.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a line piece by piece against the form summary() writes.
class SummaryReader {
 public:
  // Keeps only a view, and the figures handed out are views into the same line, so the line has to
  // outlive them all.
  explicit SummaryReader(std::string_view line) : line_(line) {}

  // Moves on only when the text matches. After a mismatch the place is unchanged, which lets
  // ReadSummary() try the optional "s" of "deals" and go on either way.
  bool word(std::string_view text) {
    if (!line_.substr(at_).starts_with(text))
      return false;
    at_ += text.size();
    return true;
  }
  // Digits without a sign or a needless leading zero, then a full stop and exactly
  // `decimals` digits when there are to be any. Empty when the text there is no such figure.
  std::string_view figure(int decimals) {
    // A figure that fails is not rewound, so the caller has to give up on the line then.
    const std::size_t start = at_;
    while (at_ < line_.size() && IsDigit(line_[at_]))
      ++at_;
    const std::size_t whole = at_ - start;
    // "0" and "0.5" pass, "007" does not.
    bool good = whole > 0 && (whole == 1 || line_[start] != '0');
    if (good && decimals > 0) {
      good = word(".");
      for (int n = 0; good && n < decimals; ++n)
        good = at_ < line_.size() && IsDigit(line_[at_++]);
    }
    // A digit left over means more decimals than asked for: with one decimal, "12.34" is read as
    // far as "12.3" and the 4 spoils it.
    if (good && at_ < line_.size() && IsDigit(line_[at_]))
      good = false;
    return good ? line_.substr(start, at_ - start) : std::string_view();
  }
  bool atEnd() const { return at_ == line_.size(); }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// Nothing when the digits are past 64 bits, which from_chars reports instead of wrapping.
std::optional<std::int64_t> Count(std::string_view digits) {
  std::int64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return count;
}

// from_chars expects a full stop whatever the locale, the same form figure() lets through.
double Decimal(std::string_view digits) {
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  return value;
}

}  // namespace

ShareInterval WilsonInterval(std::int64_t won, std::int64_t deals) {
  if (deals <= 0)
    return {};
  constexpr double Z = 1.959963984540054;  // two-sided 95 % of the normal distribution
  const double n = static_cast<double>(deals);
  const double p = static_cast<double>(won) / n;
  const double z2 = Z * Z;
  // The centre is drawn from the plain share towards one half, the more so the fewer the deals.
  // For 0 of 10 centre and half-width are both about 0.139, giving 0 to 27.75 %; for 50 of 100 the
  // result is 40.38 to 59.62 %.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = Z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  // The bounds can leave 0..1 only through rounding, which the clamps take off.
  return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

void SolveTally::add(bool winnable, double ms) {
  ++deals;
  won += winnable ? 1 : 0;
  totalMs += ms;
  maxMs = std::max(maxMs, ms);
}

bool SolveTally::merge(const SolveTally& other) {
  // Both sums are made aside first, so that an overflow in either leaves this tally as it was. The
  // builtin reports the overflow where a plain signed addition would be undefined.
  std::int64_t allDeals = 0;
  std::int64_t allWon = 0;
  if (__builtin_add_overflow(deals, other.deals, &allDeals) ||
      __builtin_add_overflow(won, other.won, &allWon))
    return false;
  deals = allDeals;
  won = allWon;
  // Adding totals rather than means weighs each run by its deals: 10 deals at 2 ms and 30 at 4 ms
  // give 140 ms over 40 deals, a mean of 3.5 ms.
  totalMs += other.totalMs;
  maxMs = std::max(maxMs, other.maxMs);
  return true;
}

// ReadSummary() matches this wording and these decimals character by character, so the two have to
// change together.
std::string SolveTally::summary() const {
  const double share = deals == 0 ? 0.0 : 100.0 * static_cast<double>(won) / deals;
  const double mean = deals == 0 ? 0.0 : totalMs / static_cast<double>(deals);
  const ShareInterval interval = WilsonInterval(won, deals);
  char text[200];
  std::snprintf(text, sizeof text,
                "%lld %s, %lld winnable (%.1f %%, 95 %% interval %.2f to %.2f %%), mean %.1f "
                "ms, max %.1f ms",
                static_cast<long long>(deals), deals == 1 ? "deal" : "deals",
                static_cast<long long>(won), share, interval.low, interval.high, mean, maxMs);
  return text;
}

SummaryRead ReadSummary(std::string_view line) {
  SummaryRead read;
  SummaryReader reader(line);
  const std::string_view dealsText = reader.figure(0);
  // Up to here the line may be something else altogether; once " deal" has matched, whatever goes
  // wrong is a fault of a summary.
  if (dealsText.empty() || !reader.word(" deal")) {
    read.noSummary = true;
    return read;
  }
  const auto fault = [&](const char* reason) {
    read.fault = reason;
    return read;
  };
  const std::optional<std::int64_t> deals = Count(dealsText);
  if (!deals)
    return fault("has more deals than 9223372036854775807");
  const bool plural = reader.word("s");
  // Only 1 goes without the "s"; 0 is written "0 deals".
  if (plural != (*deals != 1))
    return fault(plural ? "writes \"1 deals\" for \"1 deal\"" : "writes \"deal\" for \"deals\"");
  if (!reader.word(", "))
    return fault("is no summary line");
  const std::string_view wonText = reader.figure(0);
  if (wonText.empty() || !reader.word(" winnable ("))
    return fault("has no count of winnable deals");
  const std::optional<std::int64_t> won = Count(wonText);
  // A count of wins past 64 bits also exceeds the deals, which did fit, so one message serves
  // both.
  if (!won || *won > *deals)
    return fault("has more winnable deals than deals");
  std::string_view share, low, high, mean, max;
  if ((share = reader.figure(1)).empty() || !reader.word(" %, 95 % interval ") ||
      (low = reader.figure(2)).empty() || !reader.word(" to ") ||
      (high = reader.figure(2)).empty() || !reader.word(" %), mean "))
    return fault("has a share or an interval that is no percentage of the summary's form");
  // These three are checked but not kept, since summary() works them out again from the counts.
  if (Decimal(share) > 100 || Decimal(low) > Decimal(high) || Decimal(high) > 100)
    return fault("has a share or an interval outside 0 to 100 %");
  if ((mean = reader.figure(1)).empty() || !reader.word(" ms, max ") ||
      (max = reader.figure(1)).empty() || !reader.word(" ms") || !reader.atEnd())
    return fault("has a time that is no number of milliseconds of the summary's form");
  // The place of the full stop is the number of digits before it. The limit also keeps the tenths
  // compared below well within llround's range.
  if (mean.find('.') > MaxTimeDigits || max.find('.') > MaxTimeDigits)
    return fault("has a time of more than 317 years");
  const double meanMs = Decimal(mean);
  const double maxMs = Decimal(max);
  // Each was rounded to a tenth on its own: a mean a tenth above the max can be a run's.
  if (std::llround(meanMs * 10) > std::llround(maxMs * 10) + 1)
    return fault("has a mean above its max");
  if (*deals == 0 && maxMs > 0)
    return fault("has times without deals");
  SolveTally tally;
  tally.deals = *deals;
  tally.won = *won;
  // The mean was rounded to a tenth, so the total can be off by 0.05 ms a deal: 1000 deals at 2.3
  // ms come back as 2300 ms, give or take 50.
  tally.totalMs = meanMs * static_cast<double>(*deals);
  tally.maxMs = maxMs;
  // Set only after every check, so a result carries exactly one of tally, fault and noSummary.
  read.tally = tally;
  return read;
}
