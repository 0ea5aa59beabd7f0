// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// Windows-1252 for 0x80..0x9F; the rest of the code page is Latin-1. The five unassigned
// bytes map to the C1 controls of the same number, as Windows itself maps them, so that
// every byte survives a read and a rewrite as UTF-8.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
  }
  return text;
}

QByteArrayView Trimmed(QByteArrayView bytes) {
  qsizetype begin = 0;
  qsizetype end = bytes.size();
  while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t'))
    ++begin;
  while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
    --end;
  return bytes.sliced(begin, end - begin);
}

bool NameMatches(QByteArrayView stored, const QString& wanted) {
  // One UTF-16 unit takes at most three bytes in UTF-8 and one in Windows-1252; this
  // spares decoding long lines that cannot match.
  if (stored.size() < wanted.size() || stored.size() > 3 * wanted.size())
    return false;
  const bool ascii = std::all_of(stored.begin(), stored.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    return QLatin1StringView(stored.data(), stored.size()).compare(wanted, Qt::CaseInsensitive) ==
           0;
  }
  return DecodeIniText(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

QString OneLine(QString text) {
  for (QChar& c : text) {
    if (c == u'\r' || c == u'\n' || c == u'\0')
      c = u' ';
  }
  return text;
}

// UTF-8 for a UTF-16 file's code units. Unlike QString::toUtf8 it keeps a lone
// surrogate (as the three bytes UTF-8 would give it) instead of replacing it, so that
// such a file is written back as it was.
QByteArray CodeUnitsToUtf8(QStringView text) {
  QByteArray out;
  out.reserve(text.size() * 3);
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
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

// The reverse of CodeUnitsToUtf8. Its input always comes from it, cut at ASCII bytes;
// a byte that fits no sequence all the same becomes U+FFFD.
QString Utf8ToCodeUnits(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const auto follows = [&](qsizetype i, int count) {
    for (int k = 1; k <= count; ++k) {
      if (i + k >= bytes.size() || (byte(i + k) & 0xC0) != 0x80)
        return false;
    }
    return true;
  };
  for (qsizetype i = 0; i < bytes.size();) {
    const unsigned char b = byte(i);
    char32_t c = 0xFFFD;
    int count = 0;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC0 && b < 0xE0 && follows(i, 1)) {
      c = ((b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
      count = 1;
    } else if (b >= 0xE0 && b < 0xF0 && follows(i, 2)) {
      c = ((b & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      count = 2;
    } else if (b >= 0xF0 && b < 0xF5 && follows(i, 3)) {
      c = ((b & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
          (byte(i + 3) & 0x3F);
      count = 3;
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

// Where the line that starts at `pos` ends: at its CR or LF, or at the end.
qsizetype LineBreak(const QByteArray& data, qsizetype pos) {
  const char* const begin = data.constData();
  const char* const end = begin + data.size();
  return std::find_if(begin + pos, end, [](char c) { return c == '\n' || c == '\r'; }) - begin;
}

enum class FileState { Missing, Unreadable, TooLarge, Read };

#ifndef _WIN32
// Reads the file only when it is a regular one of at most `limit` bytes. The type is
// checked before the file is opened (opening a device may have effects of its own), and
// the open does not block, so that a FIFO put there meanwhile is not waited for; the
// opened file is checked again, and a file that grew past the limit since is refused.
FileState ReadRegularFile(const QString& path, qsizetype limit, QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  if (!S_ISREG(info.st_mode))
    return FileState::Unreadable;
  if (info.st_size > limit)
    return FileState::TooLarge;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return FileState::Unreadable;
  if (info.st_size > limit)
    return FileState::TooLarge;
  // Room for what the file says it holds and one byte more, to see whether it grew.
  bytes.resize(std::max<qsizetype>(info.st_size + 1, 4096));
  qsizetype total = 0;
  while (total <= limit) {
    if (total == bytes.size())
      bytes.resize(std::min(2 * bytes.size(), limit + 1));
    const ssize_t count = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return FileState::Unreadable;
    if (count == 0)
      break;
    total += count;
  }
  if (total > limit)
    return FileState::TooLarge;
  bytes.truncate(total);
  return FileState::Read;
}
#else
FileState ReadRegularFile(const QString& path, qsizetype limit, QByteArray& bytes) {
  const QFileInfo info(path);
  if (!info.exists())
    return FileState::Missing;
  if (!info.isFile())
    return FileState::Unreadable;
  if (info.size() > limit)
    return FileState::TooLarge;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return FileState::Unreadable;
  bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError)
    return FileState::Unreadable;
  return bytes.size() > limit ? FileState::TooLarge : FileState::Read;
}
#endif

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  QByteArrayView name;
  QByteArrayView value;
};

ParsedLine Parse(QByteArrayView text, bool firstLine) {
  if (firstLine && text.startsWith("\xEF\xBB\xBF"))
    text = text.sliced(3);
  qsizetype i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  if (i == text.size() || text[i] == ';')
    return {};
  if (text[i] == '[') {
    const QByteArrayView rest = text.sliced(i + 1);
    const qsizetype close = rest.indexOf(']');
    return {LineKind::Section, Trimmed(close < 0 ? rest : rest.first(close)), {}};
  }
  const qsizetype equals = text.indexOf('=', i);
  if (equals < 0)
    return {};
  return {LineKind::Key, Trimmed(text.sliced(i, equals - i)), text.sliced(equals + 1)};
}

}  // namespace

QString DecodeIniText(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError())
    return text;
  return DecodeCp1252(bytes);
}

IniFile::IniFile(const QByteArray& fileBytes) {
  const bool little = fileBytes.startsWith("\xFF\xFE");
  if (!little && !fileBytes.startsWith("\xFE\xFF")) {
    data_ = fileBytes;
    return;
  }
  encoding_ = little ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
  const qsizetype units = (fileBytes.size() - 2) / 2;
  QString text(units, Qt::Uninitialized);
  for (qsizetype i = 0; i < units; ++i) {
    const auto first = static_cast<unsigned char>(fileBytes[2 + 2 * i]);
    const auto second = static_cast<unsigned char>(fileBytes[3 + 2 * i]);
    text[i] = QChar(little ? char16_t(first | second << 8) : char16_t(first << 8 | second));
  }
  data_ = CodeUnitsToUtf8(text);
  if (fileBytes.size() % 2 != 0)
    oddByte_ = fileBytes.last(1);
}

QByteArray IniFile::bytes() const {
  if (encoding_ == Encoding::Bytes)
    return data_;
  const bool little = encoding_ == Encoding::Utf16LittleEndian;
  const QString text = Utf8ToCodeUnits(data_);
  QByteArray out(2 + 2 * text.size(), Qt::Uninitialized);
  out[0] = little ? '\xFF' : '\xFE';
  out[1] = little ? '\xFE' : '\xFF';
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    out[2 + 2 * i] = char(little ? unit & 0xFF : unit >> 8);
    out[3 + 2 * i] = char(little ? unit >> 8 : unit & 0xFF);
  }
  return out + oddByte_;
}

std::optional<IniFile> IniFile::load(const QString& path, ReadFailure* failure) {
  QByteArray bytes;
  switch (ReadRegularFile(path, kMaxFileSize, bytes)) {
    case FileState::Missing:
      return IniFile();
    case FileState::Unreadable:
      if (failure)
        *failure = ReadFailure::Unreadable;
      return std::nullopt;
    case FileState::TooLarge:
      if (failure)
        *failure = ReadFailure::TooLarge;
      return std::nullopt;
    case FileState::Read:
      break;
  }
  return IniFile(bytes);
}

QString IniFile::decode(QByteArrayView bytes) const {
  return encoding_ == Encoding::Bytes ? DecodeIniText(bytes) : Utf8ToCodeUnits(bytes);
}

QByteArray IniFile::encode(const QString& text) const {
  return encoding_ == Encoding::Bytes ? text.toUtf8() : CodeUnitsToUtf8(text);
}

IniFile::Line IniFile::lineAt(qsizetype pos) const {
  Line line;
  line.begin = pos;
  line.textEnd = LineBreak(data_, pos);
  line.lineEnd = line.textEnd < data_.size();
  line.end = line.textEnd;
  if (line.lineEnd) {
    ++line.end;
    if (data_[line.textEnd] == '\r' && line.end < data_.size() && data_[line.end] == '\n')
      ++line.end;
  }
  return line;
}

IniFile::SectionSpan IniFile::findSection(const QString& section) const {
  if (!cached_ || cachedSection_ != section) {
    cachedSpan_ = scanForSection(section);
    cachedSection_ = section;
    cached_ = true;
  }
  return cachedSpan_;
}

IniFile::SectionSpan IniFile::scanForSection(const QString& section) const {
  SectionSpan span;
  for (qsizetype pos = 0; pos < data_.size();) {
    const Line line = lineAt(pos);
    const QByteArrayView text(data_.constData() + line.begin, line.textEnd - line.begin);
    const ParsedLine parsed = Parse(text, line.begin == 0);
    if (parsed.kind == LineKind::Section) {
      if (span.header >= 0) {
        span.bodyEnd = line.begin;
        return span;
      }
      if (NameMatches(parsed.name, section)) {
        span.header = line.begin;
        span.headerLine = line;
      }
    }
    pos = line.end;
  }
  span.bodyEnd = data_.size();
  return span;
}

std::optional<IniFile::Line> IniFile::findKey(const SectionSpan& span, const QString& key) const {
  for (qsizetype pos = span.headerLine.end; pos < span.bodyEnd;) {
    const Line line = lineAt(pos);
    const QByteArrayView text(data_.constData() + line.begin, line.textEnd - line.begin);
    const ParsedLine parsed = Parse(text, false);
    if (parsed.kind == LineKind::Key && NameMatches(parsed.name, key))
      return line;
    pos = line.end;
  }
  return std::nullopt;
}

QByteArray IniFile::lineEnd() const {
  const Line first = lineAt(0);
  if (first.lineEnd)
    return data_.sliced(first.textEnd, first.end - first.textEnd);
#ifdef _WIN32
  return "\r\n";
#else
  return "\n";
#endif
}

QString IniFile::value(const QString& section, const QString& key) const {
  const SectionSpan span = findSection(section);
  if (span.header < 0)
    return {};
  const std::optional<Line> line = findKey(span, key);
  if (!line)
    return {};
  const QByteArrayView text(data_.constData() + line->begin, line->textEnd - line->begin);
  return decode(Parse(text, false).value);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  const QByteArray newline = lineEnd();
  const QByteArray keyLine = encode(OneLine(key)) + '=' + encode(OneLine(value));
  // A lone CR at the end of a CR LF file is most likely one cut short; what is added
  // after it completes it, so the file keeps one style.
  const QByteArray completion =
      newline == "\r\n" && data_.endsWith('\r') ? QByteArray("\n") : QByteArray();
  const SectionSpan span = findSection(section);
  if (span.header < 0) {
    if (!data_.isEmpty() && !data_.endsWith('\n') && !data_.endsWith('\r'))
      data_ += newline;
    data_ += completion + '[' + encode(OneLine(section)) + ']' + newline + keyLine + newline;
    cached_ = false;
    return;
  }
  if (const std::optional<Line> line = findKey(span, key)) {
    data_.replace(line->begin, line->textEnd - line->begin, keyLine);
    // The change lies inside the body: only where the body ends moves.
    cachedSpan_.bodyEnd += keyLine.size() - (line->textEnd - line->begin);
    return;
  }
  // A new key goes after the section's last key, so comments and blank lines that
  // precede the next section stay in front of it.
  Line after = span.headerLine;
  for (qsizetype pos = span.headerLine.end; pos < span.bodyEnd;) {
    const Line line = lineAt(pos);
    const QByteArrayView text(data_.constData() + line.begin, line.textEnd - line.begin);
    if (Parse(text, false).kind == LineKind::Key)
      after = line;
    pos = line.end;
  }
  if (after.lineEnd) {
    const QByteArray inserted =
        (after.end == data_.size() ? completion : QByteArray()) + keyLine + newline;
    data_.insert(after.end, inserted);
    cachedSpan_.bodyEnd += inserted.size();
  } else {
    // The file ends in this line without a line end; it keeps ending without one.
    data_.insert(after.end, newline + keyLine);
    cached_ = false;
  }
}
