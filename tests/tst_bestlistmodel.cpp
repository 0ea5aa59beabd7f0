// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "BestListModel.h"
#include "SaveLock.h"
#include "ScoreFile.h"

namespace {

const QString Section = QStringLiteral("Merovan");
const QString Unreadable = QStringLiteral("abc\tx\tjunk");

// The entry a game of `score` points leaves; an unused rank for 0.
BestEntry Entry(int score) {
  if (score == 0)
    return {};
  return {score, QStringLiteral("01.02.2026"), QStringLiteral("P%1").arg(score)};
}

int Rank(BestListModel& model, int score) {
  const BestEntry entry = Entry(score);
  return model.rankPendingScore(score, entry.Date, entry.Name.value_or(QString()));
}

// The given scores in key order (0 is an unused rank), then unused ranks up to 20 keys
// with the unreadable rows counted, as a load finds them.
BestList Loaded(const QList<int>& scores, int unreadable = 0) {
  BestList list;
  for (int score : scores)
    list.Entries.append(Entry(score));
  while (list.Entries.size() + unreadable < kBestListSize)
    list.Entries.append(BestEntry{});
  for (int i = 0; i < unreadable; ++i)
    list.KeptRows << Unreadable;
  if (unreadable > 0)
    list.Error = QStringLiteral("'abc' ist kein gültiger Integerwert");
  return list;
}

// The scores a save stores, in key order, an unreadable row as -1.
QList<int> Stored(const BestListModel& model) {
  QList<int> scores;
  for (const BestEntry& entry : model.storedEntries())
    scores << entry.Score;
  for (const QString& row : model.unreadableRows())
    scores << (row == Unreadable ? -1 : -2);
  return scores.mid(0, kBestListSize);
}

QList<int> Descending(int from, int step, int count) {
  QList<int> scores;
  for (int i = 0; i < count; ++i)
    scores << from - i * step;
  return scores;
}

QList<int> Unused(int count) {
  return QList<int>(count, 0);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The player who saves: when the tests run as root, the unprivileged "nobody", so that
// file modes count and root can stand for another user; otherwise the user running them.
constexpr uid_t kNobody = 65534;
bool AsRoot() {
  return ::geteuid() == 0;
}
uid_t PlayerUid() {
  return AsRoot() ? kNobody : ::geteuid();
}
gid_t PlayerGid() {
  return AsRoot() ? kNobody : ::getegid();
}

// Acts as the player for its lifetime, within this process (effective ids only, without
// root's groups), so that the real save code runs with the player's rights.
class ActingAsPlayer {
 public:
  ActingAsPlayer() {
    if (!AsRoot())
      return;
    groups_.resize(::getgroups(0, nullptr));
    groups_.resize(::getgroups(int(groups_.size()), groups_.data()));
    switched_ = true;
    ok_ = ::setgroups(0, nullptr) == 0 && ::setegid(PlayerGid()) == 0 && ::seteuid(kNobody) == 0;
  }
  ~ActingAsPlayer() {
    if (switched_ && ::seteuid(0) == 0) {
      [[maybe_unused]] const int restored =
          ::setegid(0) + ::setgroups(size_t(groups_.size()), groups_.data());
    }
  }
  bool ok() const { return ok_; }

 private:
  QList<gid_t> groups_;
  bool switched_ = false;
  bool ok_ = true;
};

// Makes what `kind` names at the lock's place, owned by `owner`: the leftovers of a save
// that did not finish, and things that cannot be a lock of ours.
bool MakeAtLockPlace(const QString& kind, const QString& lockPath, uid_t owner, gid_t group) {
  const QByteArray lock = QFile::encodeName(lockPath);
  const QByteArray goneHolder = "999999999\npmrv\nelsewhere\n";  // beyond any process id
  const auto file = [&](const QByteArray& text, mode_t mode) {
    QFile out(lockPath);
    const bool written = out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
    out.close();
    return written && ::chmod(lock.constData(), mode) == 0;
  };
  bool made = false;
  if (kind == QLatin1String("empty"))
    made = file({}, 0644);
  else if (kind == QLatin1String("gone"))
    made = file(goneHolder, 0644);
  else if (kind == QLatin1String("gone, writable by all"))
    made = file(goneHolder, 0666);
  else if (kind == QLatin1String("read-only"))
    made = file(goneHolder, 0444);
  else if (kind == QLatin1String("mode 000"))
    made = file(goneHolder, 0);
  else if (kind == QLatin1String("folder"))
    made = ::mkdir(lock.constData(), 0755) == 0;
  else if (kind == QLatin1String("FIFO"))
    made = ::mkfifo(lock.constData(), 0644) == 0;
  else if (kind == QLatin1String("symbolic link"))
    made = file(goneHolder, 0644) && ::rename(lock.constData(), lock + ".target") == 0 &&
           ::symlink(QFileInfo(lockPath).fileName().toUtf8() + ".target", lock.constData()) == 0;
  else if (kind == QLatin1String("dangling symbolic link"))
    made = ::symlink("missing", lock.constData()) == 0;
  return made && (!AsRoot() || ::lchown(lock.constData(), owner, group) == 0);
}

// What `path` is, in a form that shows a change: type, mode, owner and content.
QString Describe(const QString& path) {
  struct stat info = {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return QStringLiteral("nothing");
  return QStringLiteral("%1 %2 %3 ").arg(info.st_mode, 0, 8).arg(info.st_uid).arg(info.st_size) +
         (S_ISREG(info.st_mode) && AsRoot() ? QString::fromUtf8(ReadAll(path)) : QString());
}

}  // namespace

class BestListModelTest : public QObject {
  Q_OBJECT

 private slots:
  void rank_data() {
    QTest::addColumn<QList<int>>("scores");  // readable keys, in key order
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("row");            // -1: not placed
    QTest::addColumn<QList<int>>("stored");  // what a save writes, -1 for an unreadable row
    QTest::addColumn<int>("shown");          // rows the dialog shows

    const QList<int> three{500, 300, 200};
    QTest::newRow("above an equal score")
        << three << 0 << 300 << 1 << QList<int>{500, 300, 300, 200} + Unused(16) << 21;
    QTest::newRow("best") << three << 0 << 900 << 0 << QList<int>{900, 500, 300, 200} + Unused(16)
                          << 21;
    QTest::newRow("first unused rank at the latest")
        << three << 0 << 1 << 3 << QList<int>{500, 300, 200, 1} + Unused(16) << 21;
    QTest::newRow("negative: unused ranks hold 0")
        << three << 0 << -40 << -1 << three + Unused(17) << 20;
    const QList<int> full = Descending(1000, 10, 20);
    QTest::newRow("below a full list") << full << 0 << 5 << -1 << full << 20;
    QTest::newRow("full list: the lowest goes, shown below until closed")
        << full << 0 << 905 << 10
        << Descending(1000, 10, 10) + QList<int>{905} + Descending(900, 10, 9) << 21;
    // With an unreadable row: readable entries are never dropped for a lower score.
    QTest::newRow("full with an unreadable row: that row makes room")
        << Descending(1000, 10, 19) << 1 << 500 << 19 << Descending(1000, 10, 19) + QList<int>{500}
        << 20;
    QTest::newRow("an unused rank makes room before an unreadable row")
        << QList<int>{900, 800} << 1 << 850 << 1
        << QList<int>{900, 850, 800} + Unused(16) + QList<int>{-1} << 20;
    // Unused ranks between entries, as an older version could leave them: they sort
    // below the entries, and one of them makes room.
    const QList<int> gap = Descending(3000, 100, 4) + Unused(5) + Descending(2800, 100, 11);
    QList<int> gapStored = Descending(3000, 100, 4) + Descending(2800, 100, 11);
    std::sort(gapStored.begin(), gapStored.end(), std::greater<int>());
    QTest::newRow("gap of unused ranks keeps the 2,800")
        << gap << 0 << 500 << 15 << gapStored + QList<int>{500} + Unused(4) << 21;
  }
  void rank() {
    QFETCH(QList<int>, scores);
    QFETCH(int, unreadable);
    QFETCH(int, pending);
    QFETCH(int, row);
    QFETCH(QList<int>, stored);
    QFETCH(int, shown);
    BestListModel model(Loaded(scores, unreadable));
    QCOMPARE(Rank(model, pending), row);
    QCOMPARE(model.newEntryIndex(), row);
    QCOMPARE(model.rows().size(), shown);
    QCOMPARE(Stored(model), stored);
  }

  // "Löschen": "Bestwert" keeps the first row and the rows nobody could read; without it
  // everything goes. The new entry keeps its index.
  void clear_data() {
    QTest::addColumn<bool>("keepBest");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("down to the best") << true << 1 << QList<int>{900, -1};
    QTest::newRow("everything") << false << 0 << QList<int>{};
  }
  void clear() {
    QFETCH(bool, keepBest);
    QFETCH(int, rows);
    QFETCH(QList<int>, stored);
    BestListModel model(Loaded({800, 700}, 1));
    QCOMPARE(Rank(model, 900), 0);
    model.clear(keepBest);
    QCOMPARE(model.rows().size(), rows);
    QCOMPARE(Stored(model), stored);
    QCOMPARE(model.newEntryIndex(), 0);
  }

  void clearOneRowChangesNothing() {
    BestList one = Loaded({}, 1);
    one.Entries = {Entry(300)};
    BestListModel model(one);
    model.clear(true);
    QCOMPARE(Stored(model), (QList<int>{300, -1}));
  }

  void rename_data() {
    QTest::addColumn<int>("pending");  // 0: no new entry
    QTest::addColumn<bool>("clearedFirst");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("new entry") << 900 << false << "Ben"
                               << " 000900\t01.02.2026\tBen";
    QTest::newRow("empty name keeps the TAB") << 900 << false << ""
                                              << " 000900\t01.02.2026\t";
    QTest::newRow("no new entry") << 0 << false << "Ben"
                                  << " 000800\t01.02.2026\tP800";
    QTest::newRow("cleared away") << 900 << true << "Ben" << QString();
  }
  void rename() {
    QFETCH(int, pending);
    QFETCH(bool, clearedFirst);
    QFETCH(QString, name);
    QFETCH(QString, firstRow);
    BestListModel model(Loaded({800}));
    if (pending != 0)
      Rank(model, pending);
    if (clearedFirst)
      model.clear(false);
    model.renameNewEntry(name);
    model.renameNewEntry(name);  // again: the same entry
    QCOMPARE(model.rows().isEmpty() ? QString() : FormatBestRow(model.rows().first()), firstRow);
  }

  // Copy A opens its list; copy B adds, clears or renames and saves; then A closes.
  // A writes only its own changes onto what B stored, never its stale rows.
  void twoCopies_data() {
    QTest::addColumn<int>("ownScore");  // what A ranks itself, 0 for nothing
    QTest::addColumn<bool>("ownClear");
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("A only looks") << 0 << false << QList<int>{500, 400, 300} + Unused(17);
    QTest::newRow("A ranks its own game")
        << 350 << false << QList<int>{500, 400, 350, 300} + Unused(16);
    QTest::newRow("A clears down to the best") << 0 << true << QList<int>{500};
  }
  void twoCopies() {
    QFETCH(int, ownScore);
    QFETCH(bool, ownClear);
    QFETCH(QList<int>, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    QCOMPARE(SaveBestList(path, Section, {Entry(500), Entry(300)}), QString());

    BestListModel a(LoadBestList(path, Section));
    if (ownScore != 0)
      Rank(a, ownScore);
    if (ownClear)
      a.clear(true);

    BestListModel b(LoadBestList(path, Section));
    b.rankPendingScore(400, "01.02.2026", "B");
    b.renameNewEntry(QStringLiteral("P400"));
    QCOMPARE(b.save(path, Section), QString());

    QCOMPARE(a.save(path, Section), QString());
    QList<int> saved;
    for (const BestEntry& e : LoadBestList(path, Section).Entries)
      saved << e.Score;
    QCOMPARE(saved, stored + Unused(kBestListSize - stored.size()));
    QCOMPARE(LoadBestList(path, Section).Entries.value(1), ownClear ? BestEntry{} : Entry(400));
  }

  // Three games of 500 points, one after the other, on a full list with a row nobody can
  // read: the first takes that row's place, the others only push out an equal 500; no
  // better entry is lost.
  void threeGamesKeepEveryEntry() {
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    QList<BestEntry> entries;
    for (int score : Descending(2000, 50, 19))
      entries << Entry(score);
    QCOMPARE(SaveBestList(path, Section, entries, {Unreadable}), QString());
    for (int game = 1; game <= 3; ++game) {
      BestListModel model(LoadBestList(path, Section));
      Rank(model, 500);
      QCOMPARE(model.save(path, Section), QString());
    }
    QList<int> saved;
    for (const BestEntry& e : LoadBestList(path, Section).Entries)
      saved << e.Score;
    QCOMPARE(saved, Descending(2000, 50, 19) + QList<int>{500});
  }

  // Whatever a save that did not finish, or someone else, left at the lock's place, made by
  // the player who saves or by another user. A leftover that nobody holds is taken over
  // at once; what cannot be our lock is reported by name at once, and the file and the
  // thing stay as they were.
  void leftoverLocks_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("otherUser");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty, left by a kill") << "empty" << false << true;
    QTest::newRow("its process is gone") << "gone" << false << true;
    QTest::newRow("another user's, writable by all") << "gone, writable by all" << true << true;
    QTest::newRow("another user's") << "gone" << true << false;
    for (const bool other : {false, true}) {
      const char* const owner = other ? "another user's" : "the player's";
      for (const char* kind : {"read-only", "mode 000", "folder", "symbolic link"})
        QTest::addRow("%s, %s", kind, owner) << kind << other << false;
    }
    QTest::newRow("dangling symbolic link") << "dangling symbolic link" << false << false;
    QTest::newRow("FIFO") << "FIFO" << false << false;
  }
  void leftoverLocks() {
    QFETCH(QString, kind);
    QFETCH(bool, otherUser);
    QFETCH(bool, saved);
    if (otherUser && !AsRoot())
      QSKIP("another user's file needs root to make");
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    const QString lockPath = path + ".lock";
    QCOMPARE(SaveBestList(path, Section, {Entry(500)}), QString());
    if (AsRoot()) {
      for (const QString& owned : {dir.path(), path})
        QCOMPARE(::chown(QFile::encodeName(owned).constData(), kNobody, kNobody), 0);
    }
    const uid_t owner = otherUser ? ::geteuid() : PlayerUid();
    QVERIFY(MakeAtLockPlace(kind, lockPath, owner, otherUser ? ::getegid() : PlayerGid()));
    const QByteArray before = ReadAll(path);
    const QString lockBefore = Describe(lockPath);

    BestListModel model(LoadBestList(path, Section));
    Rank(model, 700);
    int pauses = 0;
    QString error;
    {
      ActingAsPlayer player;
      QVERIFY(player.ok());
      error = model.save(path, Section, [&](int) { ++pauses; });
    }
    QCOMPARE(pauses, 0);
    if (saved) {
      QCOMPARE(error, QString());
      QCOMPARE(LoadBestList(path, Section).Entries.first().Score, 700);
      QCOMPARE(Describe(lockPath), QStringLiteral("nothing"));
    } else {
      QCOMPARE(error, path + " ist gesperrt: Datei " + lockPath + " löschen");
      QCOMPARE(ReadAll(path), before);
      QCOMPARE(Describe(lockPath), lockBefore);
    }
  }

  // A lock that another running game holds is waited for, looked at again and again,
  // and taken as soon as that game is gone.
  void liveLockWaitedFor() {
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t holder = fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
      SaveLock lock(path + ".lock");
      const char taken = lock.tryLock() == SaveLock::Result::Taken ? 'y' : 'n';
      if (::write(ready[1], &taken, 1) != 1)
        _exit(1);
      for (;;)
        ::pause();
    }
    ::close(ready[1]);
    char taken = 0;
    QCOMPARE(::read(ready[0], &taken, 1), ssize_t(1));
    ::close(ready[0]);
    QCOMPARE(taken, 'y');

    BestListModel model(LoadBestList(path, Section));
    Rank(model, 700);
    int pauses = 0;
    const QString error = model.save(path, Section, [&](int milliseconds) {
      QCOMPARE(milliseconds, SaveLock::kPollMilliseconds);
      if (++pauses == 3) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
      }
    });
    if (pauses < 3) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, nullptr, 0);
    }
    QCOMPARE(error, QString());
    QCOMPARE(pauses, 3);
    QCOMPARE(LoadBestList(path, Section).Entries.first().Score, 700);
    QVERIFY(!QFileInfo::exists(path + ".lock"));
  }

  // Two processes saving at once: every save sees the other's entries, so the file ends
  // with the best 20 of both, never torn.
  void concurrentSavesLoseNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    auto saveMany = [&](int base) {
      for (int i = 0; i < 25; ++i) {
        BestListModel model(LoadBestList(path, Section));
        Rank(model, base + i);
        if (!model.save(path, Section).isEmpty())
          return false;
      }
      return true;
    };
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0)
      _exit(saveMany(1000) ? 0 : 1);
    const bool parentSaved = saveMany(2000);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(parentSaved);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QList<int> saved;
    for (const BestEntry& e : LoadBestList(path, Section).Entries)
      saved << e.Score;
    QCOMPARE(saved, Descending(2024, 1, 20));
  }
};

QTEST_GUILESS_MAIN(BestListModelTest)
#include "tst_bestlistmodel.moc"
