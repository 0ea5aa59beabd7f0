// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Every game of games.txt, which the build and the scripts read, has a GameInfo that says
// the same of it, and the build has no game that games.txt leaves out; each game's deal
// line names every slot once.
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "GameList.h"
#include "SolverGame.h"

namespace {

// The lines of games.txt that are no comment.
QStringList ListedLines() {
  QFile file(QStringLiteral(GAMES_LIST));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return {};
  QStringList games;
  for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')))
      games << text;
  }
  return games;
}

}  // namespace

class GameListTest : public QObject {
  Q_OBJECT

 private slots:
  void listedGame_data() {
    QTest::addColumn<QString>("line");
    const QStringList lines = ListedLines();
    for (const QString& line : lines)
      QTest::newRow(qPrintable(line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0))) << line;
    // An unreadable or empty list fails below instead of leaving nothing to check.
    if (lines.isEmpty())
      QTest::newRow("games.txt unreadable or empty") << QString();
  }
  void listedGame() {
    QFETCH(QString, line);
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(fields.size(), 4);

    const GameInfo* game = GameOfProgram(fields[0].toStdString());
    QVERIFY2(game, "games.txt lists a program the build has no game for");
    QCOMPARE(QString::fromUtf8(game->Title), fields[2]);
    QCOMPARE(QString::fromUtf8(game->ScoreFileName), fields[3]);
    // The score file's section has always been named after the game.
    QCOMPARE(QString::fromUtf8(game->ScoreSection), fields[2]);

    std::vector<int> lineSlots(game->Solving().DealLineSlots.begin(),
                               game->Solving().DealLineSlots.end());
    std::sort(lineSlots.begin(), lineSlots.end());
    QCOMPARE(int(lineSlots.size()), DeckSize);
    for (int n = 0; n < DeckSize; ++n)
      QCOMPARE(lineSlots[n], n + 1);
  }

  // In the same order, so that the menus, icons and packages list them as the build does.
  void everyBuiltGameIsListed() {
    const QStringList lines = ListedLines();
    QStringList listed;
    for (const QString& line : lines)
      listed << line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    QStringList built;
    for (const GameInfo* game : ListedGames())
      built << QString::fromUtf8(game->ProgramName);
    QCOMPARE(built, listed);
  }
};

QTEST_MAIN(GameListTest)
#include "tst_gamelist.moc"
