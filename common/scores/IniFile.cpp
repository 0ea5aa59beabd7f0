// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "IniFile.h"

#include <algorithm>

#include "BoundedFile.h"
#include "IniText.h"

namespace {

// Reads and edits an INI document in place, as one UTF-8 or raw byte array that is never turned
// into a parsed model. load() or the constructor fills data_; value() and setValue() find their
// section with findSection() and their key with findKey(), both of which cut lines with lineAt()
// and classify them with Parse(); bytes() turns data_ back into the file's encoding. Everything
// found is an offset into data_, so each edit must also move or drop the cached section span.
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
  // ASCII bytes read the same in UTF-8 and Windows-1252, so they can be compared in place without
  // building a decoded string.
  if (ascii) {
    return QLatin1StringView(stored.data(), stored.size()).compare(wanted, Qt::CaseInsensitive) ==
           0;
  }
  return DecodeIniText(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// Each such character becomes one blank, so a CR LF gives two: "a\r\nb" becomes "a  b".
QString OneLine(QString text) {
  for (QChar& c : text) {
    if (c == u'\r' || c == u'\n' || c == u'\0')
      c = u' ';
  }
  return text;
}

// Where the line that starts at `pos` ends: at its CR or LF, or at the end.
qsizetype LineBreak(const QByteArray& data, qsizetype pos) {
  const char* const begin = data.constData();
  const char* const end = begin + data.size();
  return std::find_if(begin + pos, end, [](char c) { return c == '\n' || c == '\r'; }) - begin;
}

enum class LineKind { Other, Section, Key };

// The views point into the text given to Parse(), so they end with the next change of data_.
struct ParsedLine {
  LineKind kind = LineKind::Other;
  QByteArrayView name;
  QByteArrayView value;
};

ParsedLine Parse(QByteArrayView text, bool firstLine) {
  // A UTF-8 byte order mark would otherwise stand before the '[' of the first section and hide
  // that section.
  if (firstLine && text.startsWith("\xEF\xBB\xBF"))
    text = text.sliced(3);
  qsizetype i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  if (i == text.size() || text[i] == ';')
    return {};
  // Tested before the search for '=', so "[a=b]" is a section and not a key.
  if (text[i] == '[') {
    const QByteArrayView rest = text.sliced(i + 1);
    // Text after the ']' is ignored; without a ']' the rest of the line is the name.
    const qsizetype close = rest.indexOf(']');
    return {LineKind::Section, Trimmed(close < 0 ? rest : rest.first(close)), {}};
  }
  // The first '=' splits the line: "a = b=c" gives the name "a" and the value " b=c", blank
  // included.
  const qsizetype equals = text.indexOf('=', i);
  if (equals < 0)
    return {};
  return {LineKind::Key, Trimmed(text.sliced(i, equals - i)), text.sliced(equals + 1)};
}

}  // namespace

IniFile::IniFile(const QByteArray& fileBytes) {
  const bool little = fileBytes.startsWith("\xFF\xFE");
  if (!little && !fileBytes.startsWith("\xFE\xFF")) {
    data_ = fileBytes;
    return;
  }
  encoding_ = little ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
  data_ = CodeUnitsToUtf8(DecodeUtf16(QByteArrayView(fileBytes).sliced(2), little));
  // The mark takes two bytes, so the whole file's length is odd exactly when the text's is: 7
  // bytes are the mark, two code units and one byte kept here.
  if (fileBytes.size() % 2 != 0)
    oddByte_ = fileBytes.last(1);
}

QByteArray IniFile::bytes() const {
  if (encoding_ == Encoding::Bytes)
    return data_;
  // Undoes the constructor's steps in reverse, with the odd byte last again, even behind lines
  // added since.
  const bool little = encoding_ == Encoding::Utf16LittleEndian;
  return QByteArray(little ? "\xFF\xFE" : "\xFE\xFF") +
         EncodeUtf16(Utf8ToCodeUnits(data_), little) + oddByte_;
}

std::optional<IniFile> IniFile::load(const QString& path, ReadFailure* failure) {
  QByteArray bytes;
  switch (BoundedFile::read(path, kMaxFileSize, bytes)) {
    case BoundedFile::State::Missing:
      return IniFile();
    case BoundedFile::State::Unreadable:
      if (failure)
        *failure = ReadFailure::Unreadable;
      return std::nullopt;
    case BoundedFile::State::TooLarge:
      if (failure)
        *failure = ReadFailure::TooLarge;
      return std::nullopt;
    case BoundedFile::State::Read:
      break;
  }
  return IniFile(bytes);
}

// UTF-16 text may hold lone surrogates, which strict UTF-8 decoding rejects; DecodeIniText() would
// then misread the whole value as Windows-1252.
QString IniFile::decode(QByteArrayView bytes) const {
  return encoding_ == Encoding::Bytes ? DecodeIniText(bytes) : Utf8ToCodeUnits(bytes);
}

QByteArray IniFile::encode(const QString& text) const {
  return encoding_ == Encoding::Bytes ? text.toUtf8() : CodeUnitsToUtf8(text);
}

// For "a=1\r\nb" at 0, textEnd is 3 and end is 5. For any `pos` before the end of data_, end is
// greater than `pos`, which is what lets the scanning loops finish.
IniFile::Line IniFile::lineAt(qsizetype pos) const {
  Line line;
  line.begin = pos;
  line.textEnd = LineBreak(data_, pos);
  line.lineEnd = line.textEnd < data_.size();
  line.end = line.textEnd;
  if (line.lineEnd) {
    ++line.end;
    // CR LF counts as one line end; otherwise its LF would pass for an empty line.
    if (data_[line.textEnd] == '\r' && line.end < data_.size() && data_[line.end] == '\n')
      ++line.end;
  }
  return line;
}

IniFile::SectionSpan IniFile::findSection(const QString& section) const {
  // The names are compared exactly, so another spelling of the same section only costs a new scan.
  // A missing section is remembered too.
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
      // This comes before the name test, so a second section of the same name ends the first one
      // instead of replacing it.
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
    // A body line always follows its header and cannot be the file's first, so no byte order mark
    // is looked for.
    const ParsedLine parsed = Parse(text, false);
    if (parsed.kind == LineKind::Key && NameMatches(parsed.name, key))
      return line;
    pos = line.end;
  }
  return std::nullopt;
}

// The first line end decides even in a mixed file; only a text without any falls back to the
// platform's.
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
    // The last line may lack a line end; without one added here, the new header would be glued to
    // it.
    if (!data_.isEmpty() && !data_.endsWith('\n') && !data_.endsWith('\r'))
      data_ += newline;
    data_ += completion + '[' + encode(OneLine(section)) + ']' + newline + keyLine + newline;
    // The cache holds "missing" for this section, and a later write would append the section
    // again.
    cached_ = false;
    return;
  }
  if (const std::optional<Line> line = findKey(span, key)) {
    // Replaces the text but not the line end. The key is written as the caller spells it, so "Name
    // = x" may become "name=y".
    data_.replace(line->begin, line->textEnd - line->begin, keyLine);
    // The change lies inside the body: only where the body ends moves.
    cachedSpan_.bodyEnd += keyLine.size() - (line->textEnd - line->begin);
    return;
  }
  // A new key goes after the section's last key, so comments and blank lines that
  // precede the next section stay in front of it.
  Line after = span.headerLine;
  // `after` starts as the header line, so a section without keys gets its first one directly below
  // the header.
  for (qsizetype pos = span.headerLine.end; pos < span.bodyEnd;) {
    const Line line = lineAt(pos);
    const QByteArrayView text(data_.constData() + line.begin, line.textEnd - line.begin);
    if (Parse(text, false).kind == LineKind::Key)
      after = line;
    pos = line.end;
  }
  if (after.lineEnd) {
    // Only the file's last line can end in the cut-short CR, so the completing LF is added only
    // there.
    const QByteArray inserted =
        (after.end == data_.size() ? completion : QByteArray()) + keyLine + newline;
    data_.insert(after.end, inserted);
    cachedSpan_.bodyEnd += inserted.size();
  } else {
    // The file ends in this line without a line end; it keeps ending without one.
    data_.insert(after.end, newline + keyLine);
    // The header itself may be the line that just gained a line end, which makes the cached
    // headerLine wrong as well as bodyEnd; a new scan sets both.
    cached_ = false;
  }
}
