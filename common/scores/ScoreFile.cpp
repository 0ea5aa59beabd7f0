// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "ScoreFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBoundaryFinder>

#include "IniFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace {

// QSaveFile syncs the new file but not the folder that the rename changed; until the
// folder is on disk too, a power cut may bring back the old file or none at all.
bool SyncFolderOf(const QString& path) {
#ifndef _WIN32
  // The rename happened where QSaveFile put the file, behind any symbolic link.
  QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty())
    target = path;
  const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is in place; a folder that cannot be opened for this is no failure
  // of the save.
  if (fd < 0)
    return true;
  // Some file systems cannot sync a folder and say so with EINVAL.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
#else
  Q_UNUSED(path);
  return true;
#endif
}

}  // namespace

void IgnoreFileSizeSignal() {
#ifndef _WIN32
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

QString LimitedText(const QString& text, qsizetype limit) {
  if (text.size() <= limit)
    return text;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  graphemes.setPosition(limit);
  if (!graphemes.isAtBoundary())
    graphemes.toPreviousBoundary();
  qsizetype end = graphemes.position();
  // One cluster longer than the limit (a letter under hundreds of accents): cut it
  // between two code points.
  if (end <= 0) {
    end = limit;
    if (end > 0 && text[end - 1].isHighSurrogate())
      --end;
  }
  return text.first(end);
}

BestEntry LimitedEntry(BestEntry entry) {
  entry.Date = LimitedText(entry.Date);
  if (entry.Name)
    entry.Name = LimitedText(*entry.Name);
  return entry;
}

BestEntry BestEntry::fromText(std::int32_t score, QStringView text) {
  const qsizetype tab = text.indexOf(u'\t');
  if (tab < 0)
    return {score, text.toString(), std::nullopt};
  return {score, text.first(tab).toString(), text.sliced(tab + 1).toString()};
}

QString ScoreFilePath(const QString& dataFolder, const QString& scoreFileName) {
  return dataFolder + scoreFileName;
}

QString FormatBestRow(std::int32_t score, const QString& text) {
  const qint64 magnitude = score < 0 ? -qint64(score) : qint64(score);
  const QString sign = score < 0 ? QStringLiteral("-") : QString();
  const int width = 6 - int(sign.size());
  return u' ' + sign + QStringLiteral("%1").arg(magnitude, width, 10, QLatin1Char('0')) + u'\t' +
         text;
}

QString FormatBestRow(const BestEntry& entry) {
  return FormatBestRow(entry.Score, entry.Name ? entry.Date + u'\t' + *entry.Name : entry.Date);
}

std::optional<std::int32_t> ParseScore(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i == text.size())
    return std::nullopt;
  const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
  qint64 magnitude = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9')
      return std::nullopt;
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > limit)
      return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<BestEntry> ParseBestRow(QStringView value) {
  if (value.isEmpty())
    return BestEntry{};
  // Without a TAB the whole value is the score: a score alone (an unused rank whose TAB
  // another program dropped) reads; a name alone does not.
  const qsizetype tab = value.indexOf(u'\t');
  const std::optional<std::int32_t> score = ParseScore(tab < 0 ? value : value.first(tab));
  if (!score)
    return std::nullopt;
  return BestEntry::fromText(*score, tab < 0 ? QStringView() : value.sliced(tab + 1));
}

BestList ReadBestList(const IniFile& file, const QString& section) {
  BestList list;
  for (int k = 1; k <= kBestListSize; ++k) {
    const QString value = file.value(section, QString::number(k));
    if (const std::optional<BestEntry> entry = ParseBestRow(value)) {
      list.Entries.append(*entry);
      continue;
    }
    if (list.Error.isEmpty())
      list.Error =
          u'\'' + value.section(u'\t', 0, 0) + QStringLiteral("' ist kein gültiger Integerwert");
    // Kept as it is, so that the next save loses nothing the player might want back.
    list.KeptRows.append(value);
  }
  return list;
}

void WriteBestList(IniFile& file, const QString& section, const QList<BestEntry>& entries,
                   const QStringList& keptRows) {
  for (int k = 1; k <= kBestListSize; ++k) {
    QString value;
    if (k <= entries.size())
      value = FormatBestRow(entries[k - 1]);
    else if (k - entries.size() <= keptRows.size())
      value = keptRows[k - entries.size() - 1];
    file.setValue(section, QString::number(k), value);
  }
}

BestList LoadBestList(const QString& path, const QString& section) {
  if (!QDir::isAbsolutePath(path))
    return ReadBestList(IniFile(), section);
  IniFile::ReadFailure failure = IniFile::ReadFailure::Unreadable;
  if (const std::optional<IniFile> file = IniFile::load(path, &failure))
    return ReadBestList(*file, section);
  // Shown like an unreadable row, instead of a list that looks empty.
  BestList list = ReadBestList(IniFile(), section);
  list.Error = failure == IniFile::ReadFailure::TooLarge
                   ? QStringLiteral("%1 ist zu groß (über 1 MB) und wird nicht gelesen").arg(path)
                   : QStringLiteral("%1 kann nicht gelesen werden").arg(path);
  return list;
}

QString SaveBestList(const QString& path, const QString& section, const QList<BestEntry>& entries,
                     const QStringList& keptRows) {
  const QString error = QStringLiteral("In %1 kann nicht geschrieben werden").arg(path);
  // Without a data folder the list lives in memory only, never in the current directory.
  if (!QDir::isAbsolutePath(path))
    return error;
  // A file that is there but cannot be read is not replaced: its other lines would be lost.
  std::optional<IniFile> file = IniFile::load(path);
  if (!file)
    return error;
  WriteBestList(*file, section, entries, keptRows);
  const QByteArray bytes = file->bytes();
  // The game never writes a file that it would refuse to read back.
  if (bytes.size() > IniFile::kMaxFileSize)
    return error;
  // One atomic replacement instead of one write per key, so a failure part way through
  // cannot leave a list that is half old and half new.
  QSaveFile out(path);
  // Unbuffered, and every count checked: QSaveFile (Qt 6.4) commits a file cut short when a
  // buffered write fails part way (a full disk), which would lose the rest of the list.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return error;
  if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
    out.cancelWriting();
    return error;
  }
  if (!out.commit() || !SyncFolderOf(path))
    return error;
  return {};
}
