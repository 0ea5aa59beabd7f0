// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "PositionTable.h"

#include <algorithm>

namespace {
constexpr int SmallTableBits = 12;
constexpr std::uint64_t Used = std::uint64_t{1} << 63;
}  // namespace

// Both buffers keep their memory for the table's life: giving it back after each search
// and asking again in the next one costs page faults and, with searches on other threads,
// flushes of the other cores' address caches.
void PositionTable::clear() {
  words_.assign(std::size_t{1} << SmallTableBits, 0);
  count_ = 0;
  mask_ = words_.size() - 1;
  shift_ = 64 - SmallTableBits;
}

int PositionTable::lowerTo(std::uint64_t key, int number) {
  // At most half full keeps the probe runs short.
  if (2 * (count_ + 1) > words_.size())
    grow();
  const std::uint64_t tagged = Used | key << 8;
  for (std::size_t at = home(key);; at = (at + 1) & mask_) {
    const std::uint64_t word = words_[at];
    if (word == 0) {
      words_[at] = tagged | static_cast<std::uint64_t>(number);
      ++count_;
      return Absent;
    }
    if ((word & ~std::uint64_t{0xFF}) == tagged) {
      const int held = static_cast<int>(word & 0xFF);
      if (number < held)
        words_[at] = tagged | static_cast<std::uint64_t>(number);
      return held;
    }
  }
}

void PositionTable::grow() {
  spare_.assign(words_.size() * 2, 0);
  spare_.swap(words_);
  mask_ = words_.size() - 1;
  --shift_;
  for (const std::uint64_t word : spare_) {
    if (word == 0)
      continue;
    std::size_t at = home((word & ~Used) >> 8);
    while (words_[at] != 0)
      at = (at + 1) & mask_;
    words_[at] = word;
  }
}
