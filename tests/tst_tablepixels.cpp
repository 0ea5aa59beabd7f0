// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Both tables for fixed seeds, at a fresh deal and after a scripted run of presses and
// draws through three rounds, against pictures recorded before the code was reshaped:
// each composed table is hashed, with the score, round and place of "Ziehen" beside
// it, and the best list that the finished game writes is compared byte for byte (today's
// date put back to a placeholder). With TABLE_PIXELS_RECORD=1 the test writes the
// records instead of reading them.
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "BestListDialog.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "PeaksTable.h"
#include "ScoreFile.h"
#include "TableSetUp.h"
#include "TimeFormat.h"
#include "TriangleSetUp.h"
#include "TriangleTable.h"
#include "WidgetParts.h"

namespace {

enum class Game { Triangle, Peaks };

// A fixed sequence of choices, the same on every run and every platform.
class Script {
 public:
  explicit Script(std::uint64_t seed) : state_(seed) {}
  int pick(int count) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state_ >> 33) % std::uint64_t(count));
  }

 private:
  std::uint64_t state_;
};

// The places a player presses: the visible top of every table card, the piles, an empty
// spot; -1 stands for "Ziehen".
QList<QPoint> PressPoints(Game game) {
  QList<QPoint> points;
  if (game == Game::Triangle) {
    for (int r = 1; r <= 7; ++r)
      for (int j = 1; j <= r; ++j)
        points << QPoint(422 - 104 * (j - r / 2) + (r % 2 ? 52 : 0) + 12 + 35,
                         42 * (r + 1) - 45 + 20);
    points << QPoint(300, 450) << QPoint(520, 450) << QPoint(20, 20) << QPoint(-1, -1)
           << QPoint(-1, -1);
  } else {
    const int topX[] = {160, 400, 640};
    const int row2X[] = {120, 200, 360, 440, 600, 680};
    for (int x : topX)
      points << QPoint(x - 7 + 35, 75 - 45 + 20);
    for (int x : row2X)
      points << QPoint(x - 7 + 35, 150 - 45 + 20);
    for (int k = 0; k < 9; ++k)
      points << QPoint(80 + 80 * k - 7 + 35, 225 - 45 + 20);
    for (int k = 0; k < 10; ++k)
      points << QPoint(40 + 80 * k - 7 + 35, 300 - 45 + 40);
    points << QPoint(305, 450) << QPoint(305, 450) << QPoint(500, 450) << QPoint(20, 20);
  }
  return points;
}

const GameInfo& GameOf(Game game) {
  switch (game) {
    case Game::Triangle:
      return TriangleGame();
    case Game::Peaks:
      return PeaksGame();
  }
  return TriangleGame();
}

struct Run {
  ClockRandom random;
  std::unique_ptr<MainWindow> window;
  Game game;
  QStringList lines;
  QStringList messages;

  Run(Game which, std::uint64_t seed) : game(which) {
    random.seed(seed);
    window = std::make_unique<MainWindow>(GameOf(which), &random);
    window->setRoundMessageHandler([this](const QString& text) { messages << text; });
    window->findChild<QLineEdit*>(QStringLiteral("playerNameEdit"))
        ->setText(QStringLiteral("Tester"));
    window->show();
    settle();
  }

  // Lets a round's end that waits for the press handler to return happen now. The clock is
  // held, so that no second passes in the middle of the script.
  void settle() {
    QCoreApplication::sendPostedEvents();
    window->clock().stop();
  }

  void press(QPoint point) {
    if (point.x() < 0)
      QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("drawButton")),
                        Qt::LeftButton);
    else
      QTest::mouseClick(window->table(), Qt::LeftButton, {}, point);
    settle();
  }

  void record(const QString& step) {
    const QImage& picture = window->table()->composed();
    const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()),
                           qsizetype(picture.sizeInBytes()));
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    QString line = QStringLiteral("%1 %2x%3 %4 score %5 round %6")
                       .arg(step)
                       .arg(picture.width())
                       .arg(picture.height())
                       .arg(hash)
                       .arg(window->counters().Score)
                       .arg(window->counters().Round);
    if (auto* draw = window->findChild<QPushButton*>(QStringLiteral("drawButton")))
      line += QStringLiteral(" ziehen %1,%2").arg(draw->x()).arg(draw->y());
    lines << line;
  }

  // Leaves one card on the table, nothing selected, that the next press on the apex (the
  // left top) takes, so that the press clears the round.
  QPoint prepareClearing() {
    if (game == Game::Triangle) {
      LeaveOnlyTopKing(static_cast<TriangleTable*>(window->table())->rules());
      return {382 + 35, 39 + 20};
    }
    EditTable(static_cast<PeaksTable*>(window->table())->rules(), [](PeaksTableState& table) {
      for (int k = 2; k <= 28; ++k)
        table.Slots[k].State = SlotEmpty;
      table.Slots[1].Value = table.Slots[52].Value % 13 + 1;
      table.Slots[1].State = SlotOpen;
    });
    return {153 + 35, 30 + 20};
  }
};

QString RecordFile(Game game, std::uint64_t seed) {
  const int scale = qRound(qApp->devicePixelRatio());
  return QStringLiteral(TABLE_PIXELS_FOLDER "/%1-seed%2-%3x.txt")
      .arg(game == Game::Triangle ? "merovan" : "halvorin")
      .arg(seed)
      .arg(scale);
}

}  // namespace

Q_DECLARE_METATYPE(Game)

class TablePixelsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dataHome_;

 private slots:
  void initTestCase() {
    QVERIFY(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
    // The records were made with the fonts the set-up installs; a machine without the
    // table's bold italic face draws a slanted stand-in, and every record would differ.
    QVERIFY2(
        QFontDatabase::styles(UiFontFamily()).contains(QStringLiteral("Bold Oblique")),
        qPrintable(UiFontFamily() + QStringLiteral(" Bold Oblique is not installed "
                                                   "(fonts-dejavu-extra: scripts/setup.sh test)")));
  }

  void scriptedGame_data() {
    QTest::addColumn<Game>("game");
    QTest::addColumn<quint64>("seed");
    QTest::newRow("Merovan, seed 7") << Game::Triangle << quint64(7);
    QTest::newRow("Merovan, seed 20261215") << Game::Triangle << quint64(20261215);
    QTest::newRow("Halvorin, seed 11") << Game::Peaks << quint64(11);
    QTest::newRow("Halvorin, seed 20261215") << Game::Peaks << quint64(20261215);
  }
  void scriptedGame() {
    QFETCH(Game, game);
    QFETCH(quint64, seed);
    QFile::remove(dataHome_.filePath(QStringLiteral("Halvorin/mrv.ini")));
    QFile::remove(dataHome_.filePath(QStringLiteral("Halvorin/hlvr.ini")));

    Run run(game, seed);
    run.record(QStringLiteral("deal"));
    const QList<QPoint> points = PressPoints(game);
    Script script(seed);
    for (int n = 1; n <= 240; ++n) {
      run.press(points[script.pick(int(points.size()))]);
      if (n % 12 == 0)
        run.record(QStringLiteral("press %1").arg(n));
    }
    // Then each remaining round cleared at one press, the last with points enough for
    // the best list, which is saved by its close command.
    QString scoreFile;
    // At QT_SCALE_FACTOR=2 the offscreen screen is 400 x 400 pixels: the list is too large
    // for it and comes shrunk inside a view of its own, which is then the modal window.
    ModalAnswer answer([&](QWidget*) {
      auto* dialog = run.window->findChild<BestListDialog*>();
      QVERIFY(dialog);
      dialog->saveAndClose();
    });
    for (int round = run.window->counters().Round; round <= 3; ++round) {
      if (round == 3) {
        RoundState counters = run.window->counters();
        counters.Score += 1000;
        run.window->flow().setCounters(counters);
      }
      run.press(run.prepareClearing());
      run.record(QStringLiteral("cleared round %1").arg(round));
    }
    QVERIFY_ANSWERED(answer);
    run.lines << run.messages;
    QFile saved(ScoreFilePath(run.window->dataFolder(),
                              QString::fromUtf8(run.window->game().ScoreFileName)));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString today = FormatListDate(QDate::currentDate());
    for (const QString& row : QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'))) {
      if (!row.isEmpty())
        run.lines << QString(row).replace(today, QStringLiteral("DATE"));
    }

    const QString path = RecordFile(game, seed);
    if (qEnvironmentVariableIntValue("TABLE_PIXELS_RECORD") == 1) {
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(
          "# SPDX-License-Identifier: GPL-3.0-or-later\n"
          "# SPDX-FileCopyrightText: 2026 The Halvorin developers\n");
      out.write(run.lines.join(QLatin1Char('\n')).toUtf8() + '\n');
      return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    expected.removeLast();  // after the final line break
    expected.removeIf([](const QString& line) { return line.startsWith(QLatin1Char('#')); });
    QCOMPARE(run.lines.size(), expected.size());
    for (int n = 0; n < expected.size(); ++n)
      QCOMPARE(run.lines[n], expected[n]);
  }
};

QTEST_MAIN(TablePixelsTest)
#include "tst_tablepixels.moc"
