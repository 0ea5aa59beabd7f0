// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "LineReader.h"

#include <streambuf>

// Reads one line byte by byte straight from the stream buffer, storing at most MaxLineBytes while
// still consuming the rest. Stream state is therefore set by hand, which is what lets failed() see
// a read error. Overlong lines are counted too.
LineReader::Line LineReader::next(std::string& text) {
  text.clear();
  std::streambuf* buffer = in_.rdbuf();
  using Traits = std::char_traits<char>;
  bool tooLong = false;
  bool any = false;
  for (;;) {
    Traits::int_type c = Traits::eof();
    try {
      c = buffer->sbumpc();
    } catch (...) {
      in_.setstate(std::ios::badbit);
    }
    if (Traits::eq_int_type(c, Traits::eof())) {
      in_.setstate(std::ios::eofbit);
      if (!any)
        return Line::End;
      break;
    }
    const char ch = Traits::to_char_type(c);
    // For "a\r\nb" the first call stops at the CR; the second drops this LF and returns "b".
    if (ch == '\n' && afterCarriageReturn_ && !any) {
      afterCarriageReturn_ = false;
      continue;
    }
    afterCarriageReturn_ = false;
    any = true;
    if (ch == '\n')
      break;
    if (ch == '\r') {
      afterCarriageReturn_ = true;
      break;
    }
    if (text.size() < MaxLineBytes)
      text += ch;
    else
      tooLong = true;
  }
  ++number_;
  if (tooLong) {
    text.clear();
    return Line::TooLong;
  }
  return Line::Text;
}
