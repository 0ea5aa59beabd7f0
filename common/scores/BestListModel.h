// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "SaveLock.h"
#include "ScoreFile.h"

// A game's best list as one showing of the dialog sees and changes it: the readable
// entries in rank order, and the stored rows that could not be read, which are kept
// behind them. It also remembers what the player changed, so that a save applies those
// changes to the rows stored by then instead of writing back a stale copy.
class BestListModel {
 public:
  BestListModel() = default;
  explicit BestListModel(const BestList& loaded);

  // Places a finished game's score with its date and name (each cut to what a row holds)
  // among the readable scores, above an equal one. Returns its row, or -1 when every rank
  // holds a higher score. When that leaves more rows than ranks, an unused rank makes
  // room first, then an unreadable row, then the lowest score; a readable entry that
  // makes room stays shown below the list until it closes and is not saved.
  int rankPendingScore(std::int32_t score, const QString& date, const QString& name);

  // "Löschen": keeps only the first row (and the unreadable rows, which the player never
  // saw), or clears everything.
  void clear(bool keepBest);

  // Puts `name` (cut to what a row holds) on this showing's new entry in place of the
  // name it had; nothing when there is none or it was cleared away.
  void renameNewEntry(const QString& name);

  // The entries as shown, in rank order.
  const QList<BestEntry>& rows() const { return rows_; }
  // The row of this showing's new entry, or -1.
  int newEntryIndex() const { return newEntry_; }
  // What a save stores: the list's entries (without one pushed off), then the stored
  // values of the unreadable rows.
  QList<BestEntry> storedEntries() const;
  const QStringList& unreadableRows() const { return unreadable_; }

  // Applies this showing's changes, in the order the player made them, to `current`.
  void replayOnto(BestListModel& current) const;

  // Stores the list: under a lock beside the file (SaveLock), reads the rows stored now,
  // applies this showing's changes to them and writes the result. Another copy of the game
  // that saved meanwhile keeps its entry. While another copy holds the lock, `pause` is
  // called between two looks at it, for at most `lockWaitMilliseconds` (see
  // SaveLock::lock). Returns the error text, empty on success; the file is then unchanged.
  [[nodiscard]] QString save(const QString& path, const QString& section,
                             const std::function<void(int milliseconds)>& pause = {},
                             int lockWaitMilliseconds = SaveLock::kWaitMilliseconds) const;

 private:
  struct Change {
    enum Kind { Insert, Clear, Rename } What = Insert;
    std::int32_t Score = 0;
    QString Date;
    QString Name;  // Insert: the entry's name; Rename: the new name
    bool KeepBest = false;
  };

  static bool isUnusedRank(const BestEntry& entry);
  void makeRoom();

  QList<BestEntry> rows_;
  // A readable entry pushed off the end by this showing's new entry: shown, not saved.
  bool pushedOff_ = false;
  QStringList unreadable_;
  int newEntry_ = -1;
  QList<Change> changes_;
};
