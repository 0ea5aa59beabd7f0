// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// libFuzzer target: one showing of the best list on a real score file. The input is the
// file, optionally the file as another copy of the game left it before the save, and what
// the player does: rank a finished game's score, clear, rename. The list is loaded,
// changed, saved and loaded again, and the promises below are checked; a broken one
// aborts with its name.
//
// Input: FILE [MARKER OTHER_FILE] OPS N, where N (the last byte) is the length of OPS.
//   OPS[0]: bit 0 set: a score is ranked first, as the dialog does when it is shown;
//           bits 1-2 choose the score: 0 a small one (the next byte, signed), 1 the next
//           four bytes, 2 the score of a loaded entry (the next byte picks which), 3 zero.
//           A name follows: a length byte (at most 40) and its bytes.
//   then:   one byte each: % 3 == 0 "Löschen" (bit 2: keep the best), 1 rename to a
//           name that follows, 2 rename to the empty name.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "BestListModel.h"
#include "IniFile.h"
#include "IniText.h"
#include "ScoreFile.h"

namespace {

void Check(bool condition, const char* what) {
  if (condition)
    return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

#define CHECK(condition) Check(condition, #condition)

const QString kSection = QStringLiteral("Merovan");
const QByteArray kOtherFileMarker = "#=other copy=#\n";
const QString kUnusedRank = FormatBestRow(0, {});
const QString kDate = QStringLiteral("05.03.2006");

class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
  bool atEnd() const { return pos_ >= bytes_.size(); }
  std::uint8_t byte() { return atEnd() ? 0 : static_cast<std::uint8_t>(bytes_[pos_++]); }
  std::int32_t int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= std::uint32_t(byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  QString name() {
    const qsizetype wanted = byte() % 41;
    const qsizetype length = std::min<qsizetype>(wanted, bytes_.size() - pos_);
    const QString text = DecodeIniText(bytes_.sliced(pos_, length));
    pos_ += length;
    return text;
  }

 private:
  QByteArrayView bytes_;
  qsizetype pos_ = 0;
};

// The rows of entries, as the file stores them.
QStringList Rows(const QList<BestEntry>& entries) {
  QStringList rows;
  for (const BestEntry& entry : entries)
    rows.append(FormatBestRow(entry));
  return rows;
}

// What a save of the model stores under keys 1 to 20, as row texts.
QStringList StoredRows(const BestListModel& model) {
  return (Rows(model.storedEntries()) + model.unreadableRows()).mid(0, kBestListSize);
}

// The score of a row that the model formed, or nothing for a stored row it could not read.
std::optional<std::int32_t> RowScore(const QString& row) {
  const qsizetype tab = row.indexOf(u'\t');
  return tab < 0 ? std::nullopt : ParseScore(QStringView(row).first(tab));
}

QString OneLine(QString text) {
  for (QChar& c : text) {
    if (c == u'\r' || c == u'\n' || c == u'\0')
      c = u' ';
  }
  return text;
}

// What the rename of a row with `name` gives: the old name goes, score and date stay;
// the date and the name are then cut to what a row holds.
QString Renamed(QString row, const QString& name) {
  while (!row.isEmpty() && !row.endsWith(u'\t'))
    row.chop(1);
  const std::optional<BestEntry> entry = ParseBestRow(row + name);
  CHECK(entry.has_value());
  return FormatBestRow(LimitedEntry(*entry));
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  CHECK(file.write(bytes) == bytes.size());
}

QHash<QString, int> Counted(const QStringList& rows) {
  QHash<QString, int> counts;
  for (const QString& row : rows)
    ++counts[row];
  return counts;
}

// The readable rows of a model's stored list: all but the unreadable ones at its end.
QStringList ReadableStored(const BestListModel& model) {
  const QStringList stored = StoredRows(model);
  qsizetype readable = stored.size();
  for (qsizetype i = std::min(model.unreadableRows().size(), stored.size()); i > 0; --i) {
    if (stored.sliced(stored.size() - i) == model.unreadableRows().first(i)) {
      readable = stored.size() - i;
      break;
    }
  }
  return stored.first(readable);
}

struct Showing {
  bool cleared = false;
  bool clearedAll = false;
  // Rows the showing may have written: the new entry, and what each rename in turn made
  // of it. When another copy saved meanwhile, the entry may survive a "Löschen" that took
  // it from the player's list, and take the names of renames that did nothing there.
  QStringList made;
};

// Nothing forged: every row a save writes was in the file (as read, or as the model
// formats a readable entry) or was made by the player's commands.
void CheckNothingForged(const QStringList& stored, const IniFile& file, const BestList& list,
                        const Showing& showing) {
  QStringList allowed = showing.made + list.KeptRows;
  for (int k = 1; k <= kBestListSize; ++k)
    allowed.append(file.value(kSection, QString::number(k)));
  // A loaded entry is kept with its name and date cut to what a row holds.
  for (const BestEntry& entry : list.Entries)
    allowed.append(FormatBestRow(LimitedEntry(entry)));
  for (const QString& row : stored)
    CHECK(allowed.contains(row));
}

// Nothing readable lost: an entry of the list as it was stored when the save began goes
// only by "Löschen", or when a new score had to push it off a list of 20 readable
// entries, none below it and none of them unused. An unreadable row goes only by
// "Löschen" without "Bestwert", or to make room for a new score when no unused rank is
// left; the last ones go first.
void CheckNothingLost(const BestListModel& saved, const BestList& list, const Showing& showing) {
  // Whether the score took a row in the list that was saved, which may not be the one
  // the player saw.
  const int ranked = saved.newEntryIndex() >= 0 ? 1 : 0;
  const QStringList stored = StoredRows(saved);
  if (showing.clearedAll) {
    // "Löschen" happens after the ranking; a rename finds nothing to rename after it.
    CHECK(stored.isEmpty());
    return;
  }
  const QStringList readable = ReadableStored(saved);
  const QStringList unreadable = stored.sliced(readable.size());
  CHECK(unreadable == list.KeptRows.first(unreadable.size()));
  const qsizetype unreadableLost = list.KeptRows.size() - unreadable.size();
  CHECK(unreadableLost <= ranked);
  if (showing.cleared)
    return;
  CHECK(stored.size() == kBestListSize);
  if (unreadableLost > 0)
    CHECK(!stored.contains(kUnusedRank));

  QHash<QString, int> left = Counted(readable);
  qsizetype readableLost = 0;
  for (const BestEntry& entry : list.Entries) {
    const QString row = FormatBestRow(LimitedEntry(entry));
    if (left.value(row) > 0) {
      --left[row];
      continue;
    }
    if (row == kUnusedRank)
      continue;
    ++readableLost;
    CHECK(unreadable.isEmpty() && readable.size() == kBestListSize);
    CHECK(!readable.contains(kUnusedRank));
    for (const QString& kept : readable)
      CHECK(RowScore(kept).value_or(INT32_MIN) >= entry.Score);
  }
  CHECK(readableLost + unreadableLost <= ranked);
}

void CheckOrder(const BestListModel& model) {
  const QStringList readable = ReadableStored(model);
  for (qsizetype i = 0; i < readable.size(); ++i) {
    CHECK(RowScore(readable[i]).has_value());
    if (i > 0)
      CHECK(*RowScore(readable[i - 1]) >= *RowScore(readable[i]));
  }
  CHECK(StoredRows(model).size() <= kBestListSize);
}

QString ScratchScoreFile() {
  static QTemporaryDir dir;
  CHECK(dir.isValid());
  return dir.filePath(QStringLiteral("mrv.ini"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype opsLength =
      std::min<qsizetype>(static_cast<std::uint8_t>(input.back()), input.size() - 1);
  const QByteArray files = input.first(input.size() - 1 - opsLength);
  Reader ops(QByteArrayView(input).sliced(files.size(), opsLength));
  const qsizetype marker = files.indexOf(kOtherFileMarker);
  const QByteArray shown = marker < 0 ? files : files.first(marker);
  const std::optional<QByteArray> other =
      marker < 0 ? std::nullopt
                 : std::optional<QByteArray>(files.sliced(marker + kOtherFileMarker.size()));

  const QString path = ScratchScoreFile();
  WriteAll(path, shown);

  // The load from the file reads what the bytes hold: all 20 ranks, read or kept.
  const std::optional<IniFile> shownFile = IniFile::load(path);
  CHECK(shownFile.has_value());
  const BestList loaded = LoadBestList(path, kSection);
  const BestList fromBytes = ReadBestList(IniFile(shown), kSection);
  CHECK(loaded.Entries == fromBytes.Entries && loaded.KeptRows == fromBytes.KeptRows &&
        loaded.Error == fromBytes.Error);
  CHECK(loaded.Entries.size() + loaded.KeptRows.size() == kBestListSize);
  CHECK(loaded.ok() == loaded.KeptRows.isEmpty());

  BestListModel model(loaded);
  CHECK(model.rows().size() == loaded.Entries.size());
  CHECK(model.unreadableRows() == loaded.KeptRows);
  CHECK(model.newEntryIndex() == -1);
  CheckOrder(model);

  Showing showing;
  const std::uint8_t first = ops.byte();
  if (first & 1) {
    std::int32_t score = 0;
    switch ((first >> 1) & 3) {
      case 0:
        score = static_cast<std::int8_t>(ops.byte());
        break;
      case 1:
        score = ops.int32();
        break;
      case 2:
        score =
            loaded.Entries.isEmpty() ? 0 : loaded.Entries[ops.byte() % loaded.Entries.size()].Score;
        break;
      default:
        break;
    }
    const QString name = ops.name();
    const QString row = FormatBestRow(BestEntry{score, kDate, name});
    const QStringList before = StoredRows(model);
    const int rank = model.rankPendingScore(score, kDate, name);
    showing.made.append(row);
    if (rank < 0) {
      // Only a full list of higher readable scores keeps a score out.
      CHECK(StoredRows(model) == before);
      CHECK(before.size() == kBestListSize && ReadableStored(model).size() == kBestListSize);
      for (const QString& stored : before)
        CHECK(*RowScore(stored) > score);
      CHECK(model.newEntryIndex() == -1);
    } else {
      CHECK(model.newEntryIndex() == rank);
      CHECK(Rows(model.rows()).value(rank) == row);
      CHECK(StoredRows(model).value(rank) == row);
      // Placed above an equal score, below every higher one.
      for (int i = 0; i < rank; ++i)
        CHECK(model.rows()[i].Score > score);
    }
    CheckOrder(model);
  }
  while (!ops.atEnd()) {
    const std::uint8_t op = ops.byte();
    const QStringList before = Rows(model.rows());
    if (op % 3 == 0) {
      const bool keepBest = op & 4;
      const QStringList unreadableBefore = model.unreadableRows();
      model.clear(keepBest);
      showing.cleared = true;
      showing.clearedAll |= !keepBest;
      if (keepBest) {
        CHECK(Rows(model.rows()) == before.first(std::min<qsizetype>(before.size(), 1)));
        CHECK(model.unreadableRows() == unreadableBefore);
      } else {
        CHECK(model.rows().isEmpty() && model.unreadableRows().isEmpty());
      }
    } else {
      const QString name = op % 3 == 1 ? ops.name() : QString();
      const int index = model.newEntryIndex();
      model.renameNewEntry(name);
      QStringList expected = before;
      if (index >= 0 && index < before.size())
        expected[index] = Renamed(before[index], name);
      CHECK(Rows(model.rows()) == expected);
      if (!showing.made.isEmpty())
        showing.made.append(Renamed(showing.made.last(), name));
    }
    CheckOrder(model);
  }

  // Another copy of the game may have saved in the meantime; the save applies this
  // showing's changes to what is stored by then.
  if (other)
    WriteAll(path, *other);
  const std::optional<IniFile> current = IniFile::load(path);
  CHECK(current.has_value());
  const BestList currentList = ReadBestList(*current, kSection);
  BestListModel replayed{currentList};
  model.replayOnto(replayed);
  if (!other)
    CHECK(StoredRows(replayed) == StoredRows(model));

  CHECK(model.save(path, kSection).isEmpty());
  const QStringList stored = StoredRows(replayed);
  CheckOrder(replayed);
  CheckNothingForged(stored, *current, currentList, showing);
  CheckNothingLost(replayed, currentList, showing);

  // The file holds those rows under keys 1 to 20 and everything else as it was, in its
  // encoding and with its line ends.
  const QByteArray savedBytes = ReadAll(path);
  IniFile expected = *current;
  WriteBestList(expected, kSection, replayed.storedEntries(), replayed.unreadableRows());
  CHECK(savedBytes == expected.bytes());
  const IniFile saved(savedBytes);
  for (int k = 1; k <= kBestListSize; ++k) {
    CHECK(saved.value(kSection, QString::number(k)) ==
          (k <= stored.size() ? OneLine(stored[k - 1]) : QString()));
  }

  // The next showing sees what was saved (ranks left empty as unused ones, which may
  // rank above a negative score), and saving it unchanged changes no byte.
  const BestList reloaded = LoadBestList(path, kSection);
  CHECK(reloaded.Entries.size() + reloaded.KeptRows.size() == kBestListSize);
  const BestListModel next(reloaded);
  CheckOrder(next);
  QStringList shownNext = stored;
  for (QString& row : shownNext)
    row = OneLine(row);
  while (shownNext.size() < kBestListSize)
    shownNext.append(kUnusedRank);
  QStringList unreadableStored = stored.sliced(ReadableStored(replayed).size());
  for (QString& row : unreadableStored)
    row = OneLine(row);
  // A NUL in an unreadable score became a blank; such a row may read now, and move.
  const bool sameRowsRead = reloaded.KeptRows.size() == unreadableStored.size();
  if (sameRowsRead) {
    CHECK(Counted(StoredRows(next)) == Counted(shownNext));
    CHECK(next.unreadableRows() == unreadableStored);
  }
  CHECK(next.save(path, kSection).isEmpty());
  if (sameRowsRead && stored.size() == kBestListSize)
    CHECK(ReadAll(path) == savedBytes);
  return 0;
}
