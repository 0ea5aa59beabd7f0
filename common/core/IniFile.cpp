// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>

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

std::optional<IniFile> IniFile::load(const QString& path) {
  if (!QFileInfo::exists(path))
    return IniFile();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return std::nullopt;
  return IniFile(std::move(bytes));
}

IniFile::Line IniFile::lineAt(qsizetype pos) const {
  Line line;
  line.begin = pos;
  const qsizetype newline = data_.indexOf('\n', pos);
  line.end = newline < 0 ? data_.size() : newline + 1;
  line.textEnd = newline < 0 ? data_.size() : newline;
  if (line.textEnd > pos && data_[line.textEnd - 1] == '\r')
    --line.textEnd;
  line.lineEnd = newline >= 0;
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
  const qsizetype newline = data_.indexOf('\n');
  if (newline > 0 && data_[newline - 1] == '\r')
    return "\r\n";
  if (newline >= 0)
    return "\n";
#ifdef _WIN32
  return "\r\n";
#else
  return "\n";
#endif
}

QByteArray IniFile::endOfLastLine() const {
  // A lone CR there was read as the line's end, not as part of its text; completing it
  // to CR LF keeps it that way.
  return data_.endsWith('\r') ? QByteArray("\n") : lineEnd();
}

QString IniFile::value(const QString& section, const QString& key) const {
  const SectionSpan span = findSection(section);
  if (span.header < 0)
    return {};
  const std::optional<Line> line = findKey(span, key);
  if (!line)
    return {};
  const QByteArrayView text(data_.constData() + line->begin, line->textEnd - line->begin);
  return DecodeIniText(Parse(text, false).value);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  const QByteArray newline = lineEnd();
  const QByteArray keyLine = OneLine(key).toUtf8() + '=' + OneLine(value).toUtf8();
  const SectionSpan span = findSection(section);
  if (span.header < 0) {
    if (!data_.isEmpty() && !data_.endsWith('\n'))
      data_ += endOfLastLine();
    data_ += '[' + OneLine(section).toUtf8() + ']' + newline + keyLine + newline;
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
    data_.insert(after.end, keyLine + newline);
    cachedSpan_.bodyEnd += keyLine.size() + newline.size();
  } else {
    // The file ends in this line without a line end; it keeps ending without one.
    data_.insert(after.end, endOfLastLine() + keyLine);
    cached_ = false;
  }
}
