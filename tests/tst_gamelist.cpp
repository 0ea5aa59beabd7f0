// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Every game's GameInfo says what games.txt, which the build and the scripts read, says
// of it; its deal line names every slot once.
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "PeaksTable.h"
#include "SolverGame.h"
#include "TriangleTable.h"

namespace {

const GameInfo& InfoOf(GameKind kind) {
  switch (kind) {
    case GameKind::Triangle:
      return TriangleGame();
    case GameKind::Peaks:
      return PeaksGame();
  }
  return TriangleGame();
}

}  // namespace

Q_DECLARE_METATYPE(GameKind)

class GameListTest : public QObject {
  Q_OBJECT

 private slots:
  void listedGame_data() {
    QTest::addColumn<GameKind>("kind");
    QTest::addColumn<int>("line");  // among the lines that are no comment
    QTest::newRow("Merovan") << GameKind::Triangle << 0;
    QTest::newRow("Halvorin") << GameKind::Peaks << 1;
  }
  void listedGame() {
    QFETCH(GameKind, kind);
    QFETCH(int, line);
    QFile file(QStringLiteral(GAMES_LIST));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList games;
    for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')))
        games << text;
    }
    QCOMPARE(games.size(), 2);
    const QStringList fields = games[line].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(fields.size(), 4);

    const GameInfo& game = InfoOf(kind);
    QCOMPARE(game.Kind, kind);
    QCOMPARE(QString::fromUtf8(game.ProgramName), fields[0]);
    QCOMPARE(QString::fromUtf8(game.Title), fields[2]);
    QCOMPARE(QString::fromUtf8(game.ScoreFileName), fields[3]);
    // The score file's section has always been named after the game.
    QCOMPARE(QString::fromUtf8(game.ScoreSection), fields[2]);

    std::vector<int> lineSlots(game.Solving().DealLineSlots.begin(),
                               game.Solving().DealLineSlots.end());
    std::sort(lineSlots.begin(), lineSlots.end());
    for (int n = 0; n < 52; ++n)
      QCOMPARE(lineSlots[n], n + 1);
  }
};

QTEST_MAIN(GameListTest)
#include "tst_gamelist.moc"
