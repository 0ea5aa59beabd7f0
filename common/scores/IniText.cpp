// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "IniText.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 for 0x80..0x9F; the rest of the code page is Latin-1. The five unassigned
// bytes map to the C1 controls of the same number, as Windows itself maps them, so that
// every byte survives a read and a rewrite as UTF-8.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Cannot fail, since each byte gives exactly one character; this makes it the fallback for
// whatever is not UTF-8.
QString DecodeCp1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and miss the table. As unsigned,
    // 0x80 takes entry 0, U+20AC, while 0xE9 stays U+00E9.
    const auto b = static_cast<unsigned char>(c);
    *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
  }
  return text;
}

}  // namespace

QString DecodeIniText(QByteArrayView bytes) {
  // Stateless makes a sequence cut off at the end an error instead of keeping it for a next call;
  // ConvertInitialBom keeps a leading mark as a character instead of dropping it.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8.decode(bytes);
  // One bad byte decides for the whole text, so valid UTF-8 sequences beside it are read as
  // Windows-1252 too.
  if (!utf8.hasError())
    return text;
  return DecodeCp1252(bytes);
}

QByteArray CodeUnitsToUtf8(QStringView text) {
  QByteArray out;
  // Three bytes per unit are enough: a surrogate pair is two units but takes only four bytes.
  out.reserve(text.size() * 3);
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    // Only a complete pair is joined, and ++i skips its second half. A lone surrogate falls
    // through to the three-byte case: 0xD800 becomes ED A0 80.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Its input always comes from CodeUnitsToUtf8, cut at ASCII bytes.
QString Utf8ToCodeUnits(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  // Checks the bounds as well as the continuation bits, so the branches below may read `count`
  // bytes past `i`.
  const auto follows = [&](qsizetype i, int count) {
    for (int k = 1; k <= count; ++k) {
      if (i + k >= bytes.size() || (byte(i + k) & 0xC0) != 0x80)
        return false;
    }
    return true;
  };
  for (qsizetype i = 0; i < bytes.size();) {
    const unsigned char b = byte(i);
    // The result for a byte that fits no branch; with `count` still 0 only that byte is consumed,
    // and reading resumes at the next one.
    char32_t c = 0xFFFD;
    int count = 0;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC0 && b < 0xE0 && follows(i, 1)) {
      c = ((b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
      count = 1;
    } else if (b >= 0xE0 && b < 0xF0 && follows(i, 2)) {
      // Surrogate values are let through on purpose here: ED A0 80 gives back the lone 0xD800.
      c = ((b & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      count = 2;
    } else if (b >= 0xF0 && b < 0xF5 && follows(i, 3)) {
      c = ((b & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
          (byte(i + 3) & 0x3F);
      count = 3;
      // F4 90 80 80 would give 0x110000, beyond Unicode; it becomes U+FFFD, and its three other
      // bytes are then read one by one, each giving another.
      if (c < 0x10000 || c > 0x10FFFF) {
        c = 0xFFFD;
        count = 0;
      }
    }
    if (c >= 0x10000) {
      text += QChar(QChar::highSurrogate(c));
      text += QChar(QChar::lowSurrogate(c));
    } else {
      text += QChar(char16_t(c));
    }
    i += count + 1;
  }
  return text;
}

QString DecodeUtf16(QByteArrayView bytes, bool littleEndian) {
  // Integer division leaves out an odd last byte: 5 bytes give 2 units.
  const qsizetype units = bytes.size() / 2;
  QString text(units, Qt::Uninitialized);
  for (qsizetype i = 0; i < units; ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // The bytes 41 00 are 0x0041 in little-endian order and 0x4100 in big-endian.
    text[i] = QChar(littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second));
  }
  return text;
}

// Writes no byte order mark; the caller puts it in front. Units are copied without checking pairs,
// so lone surrogates survive.
QByteArray EncodeUtf16(QStringView text, bool littleEndian) {
  QByteArray out(2 * text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    out[2 * i] = char(littleEndian ? unit & 0xFF : unit >> 8);
    out[2 * i + 1] = char(littleEndian ? unit >> 8 : unit & 0xFF);
  }
  return out;
}
