// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// An INI document with the semantics of the Windows private-profile functions, kept as
// the file's text so that a write changes nothing but the one line it is about.
//
// - A missing section or key reads as the empty text.
// - Section and key names are matched without regard to case; blanks and TABs around a
//   name are ignored. A value is everything after the first '=', unchanged.
// - A section that appears twice: the first one is read and written, the second is left
//   alone (as Windows does). The same holds for a key that appears twice in a section.
// - Lines whose first non-blank character is ';' are comments. Lines before the first
//   section and lines without '=' are kept but never read.
// - LF, CR LF and a lone CR each end a line. A written line takes the file's style (that
//   of its first line end); a file without one gets the platform's style. A lone CR
//   that ends a CR LF file is taken for one cut short and completed when a line is
//   added after it.
// - A file that starts with a UTF-16 byte order mark (either byte order) is UTF-16 and is
//   written back as UTF-16 behind the same mark, as Windows writes such files. Every
//   code unit of it survives, even a lone surrogate.
// - Any other file's text is written as UTF-8. A name or value that is not valid UTF-8
//   is read as Windows-1252, which is what files written by the Windows ANSI functions
//   hold.
class IniFile {
 public:
  // A best list takes a few kilobytes; anything larger is not a file of ours, and reading
  // it whole could take all the memory there is.
  static constexpr qsizetype kMaxFileSize = 1024 * 1024;

  IniFile() = default;
  // The document held by a file's bytes.
  explicit IniFile(const QByteArray& fileBytes);

  // The file's document; an empty one when the file does not exist. Nothing when it
  // exists but cannot be read, so that a caller does not overwrite what it never saw.
  // Only a regular file of at most kMaxFileSize bytes is read (BoundedFile): a FIFO, a
  // device, a folder or a larger file counts as one that cannot be read, and none of
  // them is waited for.
  // `failure`, when given, says why nothing came.
  enum class ReadFailure { Unreadable, TooLarge };
  static std::optional<IniFile> load(const QString& path, ReadFailure* failure = nullptr);

  QString value(const QString& section, const QString& key) const;

  // CR, LF and NUL in the value become blanks: the format cannot carry a line break,
  // and a value must not be able to start a key or section of its own. `key` is a plain
  // name: no '=', no blanks around it, not starting with '[' or ';'.
  void setValue(const QString& section, const QString& key, const QString& value);

  // The file's bytes, in its own encoding.
  QByteArray bytes() const;

 private:
  enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

  struct Line {
    qsizetype begin = 0;    // first byte of the text
    qsizetype textEnd = 0;  // end of the text, before its CR LF, LF or CR
    qsizetype end = 0;      // after the line end, if any
    bool lineEnd = false;   // false only for a last line without one
  };
  struct SectionSpan {
    qsizetype header = -1;  // offset of the section line, -1 when the section is missing
    Line headerLine;
    qsizetype bodyEnd = 0;  // where the next section line or the file begins or ends
  };

  Line lineAt(qsizetype pos) const;
  // Loads and saves ask for the same section key after key; the last answer is kept and
  // moved along with the edits that setValue makes inside it.
  SectionSpan findSection(const QString& section) const;
  SectionSpan scanForSection(const QString& section) const;
  // The line of `key` in the section's body, or nothing.
  std::optional<Line> findKey(const SectionSpan& span, const QString& key) const;
  QByteArray lineEnd() const;
  QString decode(QByteArrayView bytes) const;
  QByteArray encode(const QString& text) const;

  // The file's text: its bytes as they are, or for a UTF-16 file its code units in UTF-8
  // (a lone surrogate in the three bytes UTF-8 would give it), so that lines are found the
  // same way in both.
  QByteArray data_;
  Encoding encoding_ = Encoding::Bytes;
  // The last byte of a UTF-16 file of odd length, which belongs to no code unit.
  QByteArray oddByte_;
  mutable bool cached_ = false;
  mutable QString cachedSection_;
  mutable SectionSpan cachedSpan_;
};
