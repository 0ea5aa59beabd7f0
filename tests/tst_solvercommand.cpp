// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <sstream>
#include <string>
#include <vector>

#include "DealNotation.h"
#include "RandomDeals.h"
#include "SolverCommand.h"

Q_DECLARE_METATYPE(GameKind)

namespace {

// A deal of each answer for the first game: the triangle pairs off row by row, or its
// apex ace lies under all four queens.
const char* const WinnableLine =
    "Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h 6h As 2s "
    "3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc";
const char* const LostLine =
    "Ac Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Qs As 9h 4h 8h 5h Qc 7h 6h 3h Th "
    "2s 3s 4s 5s 6s 7s 8s 9s Ts Js 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Kc Ks";

struct CommandRun {
  int status = -1;
  QStringList lines;
  QString errors;
};

CommandRun Run(GameKind game, const std::vector<std::string>& arguments, const std::string& input) {
  std::vector<std::string> owned = {"pmrv"};
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : owned)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CommandRun run;
  run.status = RunSolverCommand(game, static_cast<int>(owned.size()), argv.data(), in, out, err);
  run.lines = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
  run.errors = QString::fromStdString(err.str());
  return run;
}

const QRegularExpression SummaryPattern(QStringLiteral(
    R"(^(\d+) deals, (\d+) winnable \((\d+\.\d) %\), mean \d+\.\d ms, max \d+\.\d ms$)"));

}  // namespace

class SolverCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void cardNotation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("ace of diamonds") << "Ad" << 1;
    QTest::newRow("king of diamonds") << "Kd" << 13;
    QTest::newRow("ten of hearts") << "Th" << 23;
    QTest::newRow("queen of spades") << "Qs" << 38;
    QTest::newRow("2 of clubs") << "2c" << 41;
    QTest::newRow("king of clubs") << "Kc" << 52;
    QTest::newRow("either case") << "tH" << 23;
  }
  void cardNotation() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ParseCard(text.toStdString()), std::optional<CardValue>(value));
    QCOMPARE(QString::fromStdString(FormatCard(value)),
             text.toUpper().left(1) + text.toLower().right(1));
  }

  // Where a card of the line lands: the first game's rows are listed left to right as the
  // table shows them, which runs down the slot numbers; the piles follow from the waste.
  void lineSlots_data() {
    QTest::addColumn<GameKind>("game");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("slot");
    QTest::newRow("triangle apex") << GameKind::Triangle << 0 << 1;
    QTest::newRow("triangle row 2 left") << GameKind::Triangle << 1 << 3;
    QTest::newRow("triangle row 2 right") << GameKind::Triangle << 2 << 2;
    QTest::newRow("triangle row 7 left") << GameKind::Triangle << 21 << 28;
    QTest::newRow("triangle row 7 right") << GameKind::Triangle << 27 << 22;
    QTest::newRow("triangle waste") << GameKind::Triangle << 28 << 52;
    QTest::newRow("triangle stock top") << GameKind::Triangle << 29 << 51;
    QTest::newRow("triangle stock bottom") << GameKind::Triangle << 51 << 29;
    QTest::newRow("peaks left top") << GameKind::Peaks << 0 << 1;
    QTest::newRow("peaks base right") << GameKind::Peaks << 27 << 28;
    QTest::newRow("peaks waste") << GameKind::Peaks << 28 << 52;
    QTest::newRow("peaks first stock card") << GameKind::Peaks << 29 << 29;
    QTest::newRow("peaks last stock card") << GameKind::Peaks << 51 << 51;
  }
  void lineSlots() {
    QFETCH(GameKind, game);
    QFETCH(int, index);
    QFETCH(int, slot);
    QCOMPARE(DealLineSlot(game, index), slot);
  }

  // A line written from a deal reads back as the same deal, for both games.
  void dealLinesRoundTrip() {
    for (const GameKind game : {GameKind::Triangle, GameKind::Peaks}) {
      RandomDeals deals(game, 5);
      for (int n = 0; n < 20; ++n) {
        const DealSlots dealt = deals.next();
        const ParsedDeal parsed = ParseDeal(game, FormatDeal(game, dealt));
        QVERIFY2(parsed.error.empty(), parsed.error.c_str());
        QVERIFY(parsed.dealt == dealt);
      }
    }
  }

  void malformedDeals_data() {
    const std::string full = WinnableLine;
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one card missing") << QString::fromStdString(full.substr(0, full.size() - 3))
                                      << "51 cards instead of 52, missing Qc";
    QTest::newRow("a card doubled")
        << QString::fromStdString(full.substr(0, full.size() - 2) + "Jc")
        << "card Jc appears twice";
    QTest::newRow("a 53rd card") << QString::fromStdString(full + " Kc") << "card Kc appears twice";
    QTest::newRow("an unknown card")
        << QString::fromStdString("1d " + full.substr(3)) << "unknown card '1d'";
    QTest::newRow("a ten written 10")
        << QString::fromStdString("10d " + full.substr(3)) << "unknown card '10d'";
    QTest::newRow("most cards missing") << "Kc Qd Ad"
                                        << "3 cards instead of 52, missing 49";
  }
  void malformedDeals() {
    QFETCH(QString, line);
    QFETCH(QString, reason);
    QCOMPARE(QString::fromStdString(ParseDeal(GameKind::Triangle, line.toStdString()).error),
             reason);
  }

  // One line per deal, numbered by input line; blank and # lines count but say nothing.
  void solveLines() {
    const std::string input = std::string(WinnableLine) + "\n\n# a comment\n" + LostLine +
                              "\nAs Jd\n" + WinnableLine + "\r\n";
    const CommandRun run = Run(GameKind::Triangle, {"--solve"}, input);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.lines.size(), 5);
    QVERIFY(run.lines[0].startsWith("1\twinnable\t"));
    QCOMPARE(run.lines[0].split('\t').size(), 3);
    QCOMPARE(run.lines[1], QStringLiteral("4\tnot winnable"));
    QCOMPARE(run.lines[2], QStringLiteral("5\terror\t2 cards instead of 52, missing 50"));
    QVERIFY(run.lines[3].startsWith("6\twinnable\t"));
    const QRegularExpressionMatch summary = SummaryPattern.match(run.lines[4]);
    QVERIFY2(summary.hasMatch(), qPrintable(run.lines[4]));
    QCOMPARE(summary.captured(1), QStringLiteral("3"));
    QCOMPARE(summary.captured(2), QStringLiteral("2"));
    QCOMPARE(summary.captured(3), QStringLiteral("66.7"));
  }

  void exitStatus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lines");
    QTest::newRow("every line a deal") << QStringList{"--solve"} << QString(LostLine) << 0 << 2;
    QTest::newRow("read from standard input by -")
        << QStringList{"--solve", "-"} << QString(LostLine) << 0 << 2;
    QTest::newRow("no input at all") << QStringList{"--solve"} << QString() << 0 << 1;
    QTest::newRow("a malformed line") << QStringList{"--solve"} << "Kc\n" << 1 << 2;
    QTest::newRow("an unreadable file")
        << QStringList{"--solve", "/nonexistent/deals"} << QString() << 1 << 0;
    QTest::newRow("two files") << QStringList{"--solve", "a", "b"} << QString() << 1 << 0;
    QTest::newRow("random without a count") << QStringList{"--solve-random"} << QString() << 1 << 0;
    QTest::newRow("random with a bad count")
        << QStringList{"--solve-random", "x"} << QString() << 1 << 0;
    QTest::newRow("random with a bad seed")
        << QStringList{"--solve-random", "2", "--seed", "-1"} << QString() << 1 << 0;
    QTest::newRow("random deals") << QStringList{"--solve-random", "3", "--seed", "9"} << QString()
                                  << 0 << 1;
  }
  void exitStatus() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(int, lines);
    std::vector<std::string> args;
    for (const QString& argument : arguments)
      args.push_back(argument.toStdString());
    const CommandRun run = Run(GameKind::Triangle, args, input.toStdString());
    QCOMPARE(run.status, status);
    QCOMPARE(run.lines.size(), lines);
    if (lines > 0)
      QVERIFY2(SummaryPattern.match(run.lines.last()).hasMatch(), qPrintable(run.lines.last()));
    // Only a wrong command line or an unreadable file is told on the error stream.
    QCOMPARE(run.errors.isEmpty(), lines > 0);
  }

  // A file names its deals by line number as standard input does.
  void solveFile() {
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(QByteArray("\n") + LostLine + "\n");
    file.close();
    const CommandRun run = Run(GameKind::Triangle, {"--solve", file.fileName().toStdString()}, "");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.size(), 2);
    QCOMPARE(run.lines[0], QStringLiteral("2\tnot winnable"));
  }

  // The same seed gives the same deals, so the same counts.
  void randomDealsRepeat() {
    const CommandRun first = Run(GameKind::Peaks, {"--solve-random", "40", "--seed", "3"}, "");
    const CommandRun second = Run(GameKind::Peaks, {"--solve-random", "40", "--seed", "3"}, "");
    QCOMPARE(first.status, 0);
    const QRegularExpressionMatch a = SummaryPattern.match(first.lines.value(0));
    const QRegularExpressionMatch b = SummaryPattern.match(second.lines.value(0));
    QVERIFY(a.hasMatch() && b.hasMatch());
    QCOMPARE(a.captured(1), QStringLiteral("40"));
    QCOMPARE(a.captured(2), b.captured(2));
  }

  void summaryLine_data() {
    QTest::addColumn<int>("deals");
    QTest::addColumn<int>("won");
    QTest::addColumn<double>("totalMs");
    QTest::addColumn<double>("maxMs");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << 0 << 0.0 << 0.0
                          << "0 deals, 0 winnable (0.0 %), mean 0.0 ms, max 0.0 ms";
    QTest::newRow("rounded to one decimal")
        << 3 << 2 << 10.0 << 7.25 << "3 deals, 2 winnable (66.7 %), mean 3.3 ms, max 7.2 ms";
  }
  void summaryLine() {
    QFETCH(int, deals);
    QFETCH(int, won);
    QFETCH(double, totalMs);
    QFETCH(double, maxMs);
    QFETCH(QString, line);
    const SolveTally tally{deals, won, totalMs, maxMs};
    QCOMPARE(QString::fromStdString(tally.summary()), line);
  }

  void solverCommandIsChosenByTheFirstArgument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("solver");
    QTest::newRow("no arguments") << QStringList{} << false;
    QTest::newRow("--solve") << QStringList{"--solve"} << true;
    QTest::newRow("--solve-random") << QStringList{"--solve-random", "5"} << true;
    QTest::newRow("a Qt option first") << QStringList{"-platform", "offscreen"} << false;
  }
  void solverCommandIsChosenByTheFirstArgument() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, solver);
    std::vector<std::string> owned = {"pmrv"};
    for (const QString& argument : arguments)
      owned.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : owned)
      argv.push_back(argument.data());
    QCOMPARE(IsSolverCommand(static_cast<int>(owned.size()), argv.data()), solver);
  }
};

QTEST_GUILESS_MAIN(SolverCommandTest)
#include "tst_solvercommand.moc"
