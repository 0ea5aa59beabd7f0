// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Packed positions (keys of up to 55 bits), each with a small number, for the searches:
// open addressing with linear probing over a power-of-two table of 64-bit words, key and
// number in one word. One multiply and nearly always one cache line per look-up, and
// 8 bytes a position where a node-based map would take 40 or more.
class PositionTable {
 public:
  static constexpr int Absent = 255;

  PositionTable() { clear(); }

  // Back to a small table, so that one big search does not make every later one pay for
  // clearing its memory; the memory itself stays for the next big search.
  void clear();
  // Stores the smaller of `number` and the number already held for `key`, and returns
  // the number held before, or Absent.
  int lowerTo(std::uint64_t key, int number);
  std::size_t size() const { return count_; }
  // Starts fetching the place of `key` from memory, so that several look-ups can wait
  // for it at the same time.
  void prefetch(std::uint64_t key) const { __builtin_prefetch(&words_[home(key)]); }

 private:
  void grow();
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // Each word: bit 63 set (0 marks a free place), the key in bits 8..62, the number in
  // bits 0..7.
  std::vector<std::uint64_t> words_;
  std::vector<std::uint64_t> spare_;  // the table before its last growth, kept for the next
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 0;
};
