// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "BestListModel.h"
#include "ScoreFile.h"

namespace {

const QString Section = QStringLiteral("Merovan");
const QString Unreadable = QStringLiteral("abc\tx\tjunk");

QString Entry(int score) {
  return score == 0 ? QString() : QStringLiteral("01.02.2026\tP%1").arg(score);
}

// The given scores in key order (0 is an unused rank), then unused ranks up to 20 keys
// with the unreadable rows counted, as a load finds them.
BestList Loaded(const QList<int>& scores, int unreadable = 0) {
  BestList list;
  for (int score : scores)
    list.Entries.append(BestEntry{score, Entry(score)});
  while (list.Entries.size() + unreadable < kBestListSize)
    list.Entries.append(BestEntry{});
  for (int i = 0; i < unreadable; ++i)
    list.KeptRows << Unreadable;
  if (unreadable > 0)
    list.Error = QStringLiteral("'abc' ist kein gültiger Integerwert");
  return list;
}

// The scores of rows, reading an unreadable row as -1.
QList<int> Scores(const QStringList& rows) {
  QList<int> scores;
  for (const QString& row : rows) {
    const auto score = ParseScore(row.first(std::max<qsizetype>(row.indexOf(u'\t'), 0)));
    scores << (row == Unreadable || !score ? -1 : *score);
  }
  return scores;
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
    QCOMPARE(model.rankPendingScore(pending, Entry(pending)), row);
    QCOMPARE(model.newEntryIndex(), row);
    QCOMPARE(model.rows().size(), shown);
    QCOMPARE(Scores(model.storedRows()), stored);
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
    QCOMPARE(model.rankPendingScore(900, Entry(900)), 0);
    model.clear(keepBest);
    QCOMPARE(model.rows().size(), rows);
    QCOMPARE(Scores(model.storedRows()), stored);
    QCOMPARE(model.newEntryIndex(), 0);
  }

  void clearOneRowChangesNothing() {
    BestList one = Loaded({}, 1);
    one.Entries = {{300, Entry(300)}};
    BestListModel model(one);
    model.clear(true);
    QCOMPARE(Scores(model.storedRows()), (QList<int>{300, -1}));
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
      model.rankPendingScore(pending, Entry(pending));
    if (clearedFirst)
      model.clear(false);
    model.renameNewEntry(name);
    model.renameNewEntry(name);  // again: the same entry
    QCOMPARE(model.rows().value(0), firstRow);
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
    QCOMPARE(SaveBestList(path, Section,
                          {FormatBestRow(500, Entry(500)), FormatBestRow(300, Entry(300))}),
             QString());

    BestListModel a(LoadBestList(path, Section));
    if (ownScore != 0)
      a.rankPendingScore(ownScore, Entry(ownScore));
    if (ownClear)
      a.clear(true);

    BestListModel b(LoadBestList(path, Section));
    b.rankPendingScore(400, "01.02.2026\tB");
    b.renameNewEntry(QStringLiteral("P400"));
    QCOMPARE(b.save(path, Section), QString());

    QCOMPARE(a.save(path, Section), QString());
    QList<int> saved;
    for (const BestEntry& e : LoadBestList(path, Section).Entries)
      saved << e.Score;
    QCOMPARE(saved, stored + Unused(kBestListSize - stored.size()));
    QCOMPARE(LoadBestList(path, Section).Entries.value(1).Text, ownClear ? QString() : Entry(400));
  }

  // Three games of 500 points, one after the other, on a full list with a row nobody can
  // read: the first takes that row's place, the others only push out an equal 500; no
  // better entry is lost.
  void threeGamesKeepEveryEntry() {
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    QStringList rows;
    for (int score : Descending(2000, 50, 19))
      rows << FormatBestRow(score, Entry(score));
    rows.insert(2, Unreadable);
    QCOMPARE(SaveBestList(path, Section, rows), QString());
    for (int game = 1; game <= 3; ++game) {
      BestListModel model(LoadBestList(path, Section));
      model.rankPendingScore(500, Entry(500));
      QCOMPARE(model.save(path, Section), QString());
    }
    QList<int> saved;
    for (const BestEntry& e : LoadBestList(path, Section).Entries)
      saved << e.Score;
    QCOMPARE(saved, Descending(2000, 50, 19) + QList<int>{500});
  }

  // Two processes saving at once: every save sees the other's entries, so the file ends
  // with the best 20 of both, never torn.
  void concurrentSavesLoseNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("mrv.ini");
    auto saveMany = [&](int base) {
      for (int i = 0; i < 25; ++i) {
        BestListModel model(LoadBestList(path, Section));
        model.rankPendingScore(base + i, Entry(base + i));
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
