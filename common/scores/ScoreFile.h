// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class IniFile;

// Ranks kept per game; the file's keys are "1" to this.
inline constexpr int kBestListSize = 20;

// One entry of a best list, as read from its row and until it is written again.
struct BestEntry {
  std::int32_t Score = 0;
  // The day it was made, in the player's date format of that day; kept as stored.
  QString Date;
  // None when the stored text ends with the date, without a TAB after it (an unused
  // rank: the score 0, no date and no name). TABs after the first belong to the name.
  std::optional<QString> Name;

  // The entry of a row whose score reads as `score`, from the rest of the row after the
  // score's TAB.
  static BestEntry fromText(std::int32_t score, QStringView text);
  friend bool operator==(const BestEntry&, const BestEntry&) = default;
};

// What a load found: Entries holds every key that could be read, in key order, KeptRows
// the stored values of those whose score could not be read, unchanged, and Error the
// message for the first of them. After a good load Entries holds all 20 ranks.
struct BestList {
  QList<BestEntry> Entries;
  QStringList KeptRows;
  QString Error;
  bool ok() const { return Error.isEmpty(); }
};

// The most a name, and a date text, of an entry holds, in UTF-16 code units. A row then
// takes a few hundred bytes at most, so the list stays far below what a load reads
// (IniFile::kMaxFileSize) whatever the player types.
inline constexpr qsizetype kMaxEntryFieldLength = 100;

// `text` cut to at most `limit` code units at the end of a whole character: of a
// grapheme cluster (a letter with its accents, an emoji with its modifiers) where one
// fits, else of a code point, never between the halves of a surrogate pair.
QString LimitedText(const QString& text, qsizetype limit = kMaxEntryFieldLength);

// The entry with its date and its name each cut by LimitedText.
BestEntry LimitedEntry(BestEntry entry);

// The folder already ends in a separator. Without a folder the bare name is used, which
// the load and the save take as no file at all.
QString ScoreFilePath(const QString& dataFolder, const QString& scoreFileName);

// The row of an entry as the file stores it and the dialog shows it: a blank, the score
// zero-filled to six characters, a TAB, the date and, when there is a name, a TAB and
// the name. A negative score is zero-filled after its sign ("-00005"), so that it reads
// back as the same number.
QString FormatBestRow(const BestEntry& entry);
// The same for a score and the rest of a row as one text.
QString FormatBestRow(std::int32_t score, const QString& text);

// Leading blanks, an optional sign and decimal digits, nothing else, within 32 bits.
std::optional<std::int32_t> ParseScore(QStringView text);

// The entry of a stored row: the score up to the first TAB (or the whole value, when it
// has none), the date and name after it. An empty value is an unused rank; a score that
// does not read gives nothing.
std::optional<BestEntry> ParseBestRow(QStringView value);

BestList ReadBestList(const IniFile& file, const QString& section);
// Keys 1 to 20 from the rows of `entries` followed by `keptRows`; missing rows become
// empty values and rows after the 20th are dropped.
void WriteBestList(IniFile& file, const QString& section, const QList<BestEntry>& entries,
                   const QStringList& keptRows = {});

// A missing file, section or key reads as an empty entry, and so does a path without a
// folder. A file that exists but cannot be read, or is no regular file of at most
// IniFile::kMaxFileSize bytes, gives no entries and an error that says so (a save will
// then refuse to overwrite it).
BestList LoadBestList(const QString& path, const QString& section);

// Replaces the file in one step: either all 20 keys are stored or the file stays as it
// was, and the replacement is on disk before this returns. Every other line of the file
// is kept. A file that would grow past what a load reads is not written. Returns the error text,
// empty on success; a path without a folder is an error, so that nothing lands in the current
// directory.
[[nodiscard]] QString SaveBestList(const QString& path, const QString& section,
                                   const QList<BestEntry>& entries,
                                   const QStringList& keptRows = {});

// To be called once at program start, before any save. A write past the file size limit
// (ulimit -f) then fails like one to a full disk, and the save reports it, instead of
// the system ending the program with SIGXFSZ and the finished game's score with it.
void IgnoreFileSizeSignal();
