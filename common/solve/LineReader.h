// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

// Reads text lines of bounded length: LF, CR and CR LF all end a line, as the score file
// reads them, and a line longer than the cap is skipped to its end in bounded pieces, so
// that a file without line ends (/dev/zero, a program) cannot make the memory grow.
class LineReader {
 public:
  static constexpr std::size_t MaxLineBytes = 4096;

  explicit LineReader(std::istream& in) : in_(in) {}

  enum class Line { Text, TooLong, End };
  // The next line without its line end; `TooLong` leaves `text` empty.
  Line next(std::string& text);
  // 1 for the first line; 64 bits, so that no input is long enough to wrap it.
  std::int64_t number() const { return number_; }
  // True when reading stopped at an error rather than at the end of the input.
  bool failed() const { return in_.bad(); }

 private:
  std::istream& in_;
  std::int64_t number_ = 0;
  // A CR ended the last line: an LF right after it belongs to the same line end. Kept
  // rather than peeked at, so that a line typed at a terminal is answered at once.
  bool afterCarriageReturn_ = false;
};
