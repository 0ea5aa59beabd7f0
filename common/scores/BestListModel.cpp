// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "BestListModel.h"

#include <QDir>
#include <algorithm>

#include "SaveLock.h"

BestListModel::BestListModel(const BestList& loaded) : unreadable_(loaded.KeptRows) {
  // Names as long as a row can hold, also those an older version stored without a limit.
  for (const BestEntry& entry : loaded.Entries)
    rows_.append(LimitedEntry(entry));
  // A list saved around an unreadable row by an older version may be out of order;
  // ranking assumes the best first.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const BestEntry& a, const BestEntry& b) { return a.Score > b.Score; });
}

bool BestListModel::isUnusedRank(const BestEntry& entry) {
  return entry == BestEntry{};
}

int BestListModel::rankPendingScore(std::int32_t score, const QString& date, const QString& name) {
  changes_.append({Change::Insert, score, date, name, false});
  const qsizetype listed = rows_.size() - (pushedOff_ ? 1 : 0);
  qsizetype r = 0;
  while (r < listed && rows_[r].Score > score)
    ++r;
  // Below every readable score it takes a rank only where one is left over.
  if (r == listed && listed >= kBestListSize)
    return -1;
  rows_.insert(r, LimitedEntry({score, date, name}));
  newEntry_ = int(r);
  makeRoom();
  return newEntry_;
}

void BestListModel::makeRoom() {
  if (pushedOff_ || rows_.size() + unreadable_.size() <= kBestListSize)
    return;
  qsizetype victim = -1;
  for (qsizetype i = rows_.size() - 1; i >= 0 && victim < 0; --i) {
    if (i != newEntry_ && isUnusedRank(rows_[i]))
      victim = i;
  }
  if (victim < 0 && !unreadable_.isEmpty()) {
    unreadable_.removeLast();
    return;
  }
  if (victim < 0)
    victim = rows_.size() - 1;
  // Shown below the list until it closes, as the entry that made room.
  const BestEntry entry = rows_.takeAt(victim);
  if (victim < newEntry_)
    --newEntry_;
  rows_.append(entry);
  pushedOff_ = true;
}

void BestListModel::clear(bool keepBest) {
  changes_.append({Change::Clear, 0, {}, {}, keepBest});
  if (keepBest) {
    if (rows_.size() <= 1)
      return;
    rows_.resize(1);
  } else {
    rows_.clear();
    unreadable_.clear();
  }
  pushedOff_ = false;
}

void BestListModel::renameNewEntry(const QString& name) {
  changes_.append({Change::Rename, 0, {}, name, false});
  if (newEntry_ < 0 || newEntry_ >= rows_.size())
    return;
  // The previous name goes, score and date stay: what follows the row's last TAB is
  // replaced, as the row text always was. So a name that holds a TAB keeps what stands
  // before it, and a row without a name loses its date.
  BestEntry& entry = rows_[newEntry_];
  const QString kept =
      entry.Name ? entry.Date + u'\t' + entry.Name->first(entry.Name->lastIndexOf(u'\t') + 1)
                 : QString();
  entry = LimitedEntry(BestEntry::fromText(entry.Score, kept + LimitedText(name)));
}

QList<BestEntry> BestListModel::storedEntries() const {
  QList<BestEntry> stored = rows_;
  if (pushedOff_)
    stored.removeLast();
  return stored;
}

void BestListModel::replayOnto(BestListModel& current) const {
  for (const Change& change : changes_) {
    switch (change.What) {
      case Change::Insert:
        current.rankPendingScore(change.Score, change.Date, change.Name);
        break;
      case Change::Clear:
        current.clear(change.KeepBest);
        break;
      case Change::Rename:
        current.renameNewEntry(change.Name);
        break;
    }
  }
}

QString BestListModel::save(const QString& path, const QString& section,
                            const std::function<void(int milliseconds)>& pause,
                            int lockWaitMilliseconds) const {
  const QString cannotWrite = QStringLiteral("In %1 kann nicht geschrieben werden").arg(path);
  // Without a data folder nothing is stored, not even a lock in the current folder.
  if (!QDir::isAbsolutePath(path))
    return cannotWrite;
  // Two copies of a game may close their lists at the same moment; each reads and writes
  // the file only while it holds the lock.
  SaveLock lock(path + QStringLiteral(".lock"));
  switch (lock.lock(pause, lockWaitMilliseconds)) {
    case SaveLock::Result::Taken:
      break;
    case SaveLock::Result::Held:
      return QStringLiteral("%1 ist gesperrt: ein anderes Spiel speichert gerade (%2)")
          .arg(path, lock.path());
    case SaveLock::Result::Blocked:
      return QStringLiteral("%1 ist gesperrt: Datei %2 löschen").arg(path, lock.path());
    case SaveLock::Result::Failed:
      return cannotWrite;
  }
  BestListModel current(LoadBestList(path, section));
  replayOnto(current);
  return SaveBestList(path, section, current.storedEntries(), current.unreadableRows());
}
