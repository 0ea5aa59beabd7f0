// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DealNotation.h"
#include "DealOption.h"
#include "PeaksSolving.h"
#include "RandomDeals.h"
#include "SolveTally.h"
#include "SolverCommand.h"
#include "TriangleSolving.h"

// The games whose solvers these tests run.
enum class GameKind { Triangle, Peaks };
// Registers the enum with Qt's meta-type system. The data tables store their cells as QVariant, so
// addColumn<GameKind> and QFETCH(GameKind, ...) depend on it.
Q_DECLARE_METATYPE(GameKind)

namespace {

// A deal of each answer for the first game: the triangle pairs off row by row, or its
// apex ace lies under all four queens.
const char* const WinnableLine =
    "Kc Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Th 3h 9h 4h 8h 5h Ks 7h 6h As 2s "
    "3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc";
// An ace goes only with a queen (1 + 12 = 13). All four queens stand among the first 28 cards, the
// ones that form the triangle, so they must all be gone before the apex is free, and by then no
// queen is left to pair with it. The tests count on this line being answered "not winnable".
const char* const LostLine =
    "Ac Qd Ad Jd Kd 2d Td 3d 9d 4d 8d 5d Kh 7d 6d Qh Ah Jh 2h Qs As 9h 4h 8h 5h Qc 7h 6h 3h Th "
    "2s 3s 4s 5s 6s 7s 8s 9s Ts Js 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Kc Ks";

// What one call of the command left behind. `status` starts at -1, which no test expects, and Run
// replaces it with the returned exit status. `lines` holds the output without empty lines, and
// `errors` holds the error stream unsplit.
struct CommandRun {
  int status = -1;
  QStringList lines;
  QString errors;
};

// Takes what is written and counts how often it was flushed; with `full` every write fails,
// as on a full disk.
class CountingBuffer final : public std::stringbuf {
 public:
  // The choice is made once, at construction: a full buffer fails from the first character on, so
  // str() stays empty for the whole run.
  explicit CountingBuffer(bool full) : full_(full) {}
  int flushes = 0;

 protected:
  // std::ostream::flush, and with it std::endl, ends up here, so the count is that of flushes
  // asked for on the stream and not of lines or writes.
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
  // Strings arrive here as a block. Returning 0, less than `count`, tells the stream that nothing
  // was taken, and the stream then sets its error state, which is all the command can see of the
  // failure.
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return full_ ? 0 : std::stringbuf::xsputn(text, count);
  }
  // Single characters come here when the buffer has no room left. A new string buffer has none,
  // and a full one never gets any because the base class is not called, so character writes fail
  // just as block writes do.
  int_type overflow(int_type c) override {
    return full_ ? traits_type::eof() : std::stringbuf::overflow(c);
  }

 private:
  bool full_;
};

// Maps the enum of the data tables to the game description that the solver functions take by
// reference. The switch has no default, so a compiler can warn when an enumerator is added without
// a case.
const SolverGame& Solving(GameKind game) {
  switch (game) {
    case GameKind::Triangle:
      return TriangleSolving();
    case GameKind::Peaks:
      return PeaksSolving();
  }
  // Reached only with a value outside the two enumerators, which an enum variable can hold in C++.
  // Without it the function could run off its end.
  return TriangleSolving();
}

// The settings of Run that few tests need. The defaults give a writable output that is not flushed
// line by line, and `flushes` may stay null when the count is of no interest.
struct RunOptions {
  bool fullOutput = false;
  bool flushEachLine = false;
  int* flushes = nullptr;
};

// Calls the command in this process with string streams in place of the standard ones, so no
// program is started. Arguments are taken as std::string so that their bytes arrive unchanged.
// Everything is copied into the result before the local streams go away.
CommandRun Run(GameKind game, const std::vector<std::string>& arguments, const std::string& input,
               RunOptions options = {}) {
  // The program's name is given with its folder, while the expected messages begin with "pmrv:",
  // so each error check also covers the cutting of the path. The strings must outlive the call and
  // must not be moved or resized once argv points into them.
  std::vector<std::string> owned = {"/usr/games/pmrv"};
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : owned)
    argv.push_back(argument.data());
  // As in main, argv[argc] is a null pointer. The count passed below comes from `owned`, so this
  // entry is not counted as an argument.
  argv.push_back(nullptr);
  std::istringstream in(input);
  CountingBuffer buffer(options.fullOutput);
  std::ostream out(&buffer);
  std::ostringstream err;
  CommandRun run;
  run.status = RunSolverCommand(Solving(game), static_cast<int>(owned.size()), argv.data(), in, out,
                                err, options.flushEachLine);
  // Output ending in a newline would otherwise leave an empty last element: "a\nb\n" gives two
  // lines here, not three. The line counts in the tests therefore never include blank lines.
  run.lines = QString::fromStdString(buffer.str()).split('\n', Qt::SkipEmptyParts);
  run.errors = QString::fromStdString(err.str());
  if (options.flushes != nullptr)
    *options.flushes = buffer.flushes;
  return run;
}

// Convenience form for the data tables. Text passes through UTF-8 on its way to Run, so a test
// about bytes that are not UTF-8 has to call Run itself.
CommandRun RunWith(GameKind game, const QStringList& arguments, const QString& input) {
  std::vector<std::string> args;
  for (const QString& argument : arguments)
    args.push_back(argument.toStdString());
  return Run(game, args, input.toStdString());
}

// Groups 1 and 2 are the deals and the winnable ones, 3 is the share, 4 and 5 are the ends of the
// interval. The pattern is anchored at both ends, so extra text on the line is a mismatch. The
// times are matched but not captured.
const QRegularExpression SummaryPattern(QStringLiteral(
    R"(^(\d+) deals?, (\d+) winnable \((\d+\.\d) %, 95 % interval (\d+\.\d\d) to (\d+\.\d\d) %\), )"
    R"(mean \d+\.\d ms, max \d+\.\d ms$)"));

// A summary without its times, which differ from run to run.
QString Counts(const QString& summary) {
  // For "3 deals, 2 winnable (66.7 %, ...), mean 3.3 ms, max 7.2 ms" the part up to the closing
  // parenthesis is returned. A line that is no summary gives an empty string, and two of those
  // would compare equal, so the tests check that a result is not empty before comparing it.
  const QRegularExpressionMatch match = SummaryPattern.match(summary);
  return match.hasMatch() ? summary.left(summary.indexOf(QStringLiteral(", mean"))) : QString();
}

// Deal lines made by the game's own deal.
QString DealLines(GameKind game, std::uint64_t seed, int count) {
  // Each next() moves on to the following deal, so one RandomDeals object must serve the whole
  // loop; a new one per pass with the same seed would repeat the first deal.
  RandomDeals deals(Solving(game), seed);
  QString text;
  for (int n = 0; n < count; ++n)
    text += QString::fromStdString(FormatDeal(Solving(game), deals.next())) + '\n';
  return text;
}

}  // namespace

// Qt Test finds the private slots by reflection and runs each as a test. A slot named like another
// with _data appended is no test of its own: it fills the table, and the other slot then runs once
// per row. The tests share no members, so each can be run alone and in any order.
class SolverCommandTest : public QObject {
  Q_OBJECT

 private slots:
  // The suits follow each other in blocks of 13, in the order diamonds, hearts, spades, clubs, and
  // the rank is added to the start of the block. The ten of hearts is 13 + 10 = 23, the queen of
  // spades 26 + 12 = 38 and the king of clubs 39 + 13 = 52.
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
    // Reading accepts either case, but writing has one form: rank in upper case, suit in lower
    // case. The row "tH" reads as 23 and must be written as "Th", which is what the two halves of
    // the expression build.
    QCOMPARE(QString::fromStdString(FormatCard(value)),
             text.toUpper().left(1) + text.toLower().right(1));
  }

  // Where a card of the line lands: the first game's rows are listed left to right as the
  // table shows them, which runs down the slot numbers; the piles follow from the waste.
  void lineSlots_data() {
    // Indexes count from 0 and slots from 1. The triangle rows fit slot = 49 - index up to index
    // 27 (21 gives 28, 27 gives 22) and slot = 80 - index after it (28 gives 52, 51 gives 29). The
    // peaks rows fit index + 1 up to 27, then 52 for the waste card, and the index itself for the
    // stock.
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
    QCOMPARE(DealLineSlot(Solving(game), index), slot);
  }

  // A line written from a deal reads back as the same deal, for both games.
  void dealLinesRoundTrip() {
    // Both games are needed because each lays the line's cards on the slots in its own order. An
    // error that is the same in both directions would still pass here; lineSlots pins the actual
    // slots.
    for (const GameKind game : {GameKind::Triangle, GameKind::Peaks}) {
      RandomDeals deals(Solving(game), 5);
      for (int n = 0; n < 20; ++n) {
        const DealSlots dealt = deals.next();
        const ParsedDeal parsed = ParseDeal(Solving(game), FormatDeal(Solving(game), dealt));
        // The error is checked before the cards, so a line that does not parse fails with the
        // parser's own reason and not with a bare mismatch.
        QVERIFY2(parsed.error.empty(), parsed.error.c_str());
        QVERIFY(parsed.dealt == dealt);
      }
    }
  }

  // Each card but the last takes three characters with its space, so cutting 3, 12 or 15
  // characters off the end removes 1, 4 or 5 whole cards. Putting text before substr(3) replaces
  // the first card.
  void malformedDeals_data() {
    const std::string full = WinnableLine;
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one card missing") << QString::fromStdString(full.substr(0, full.size() - 3))
                                      << "51 cards instead of 52, missing Qc";
    // There are still 52 cards on the line, so the count alone would not reveal it. The repeated
    // card is named, although Qc is missing as well.
    QTest::newRow("a card doubled")
        << QString::fromStdString(full.substr(0, full.size() - 2) + "Jc")
        << "card Jc appears twice";
    // With all 52 cards present, a further valid card must repeat one of them. That is why the
    // expected reason is the repetition and not the number of cards.
    QTest::newRow("a 53rd card") << QString::fromStdString(full + " Kc") << "card Kc appears twice";
    // An unreadable token is reported ahead of the count: Kc is missing from this line too, but
    // the reason names only the token.
    QTest::newRow("an unknown card")
        << QString::fromStdString("1d " + full.substr(3)) << "unknown card '1d'";
    QTest::newRow("a ten written 10")
        << QString::fromStdString("10d " + full.substr(3)) << "unknown card '10d'";
    // Up to four missing cards are named, more are counted.
    QTest::newRow("four cards missing") << QString::fromStdString(full.substr(0, full.size() - 12))
                                        << "48 cards instead of 52, missing 9c Tc Jc Qc";
    QTest::newRow("five cards missing") << QString::fromStdString(full.substr(0, full.size() - 15))
                                        << "47 cards instead of 52, 5 cards missing";
    // The singular "1 card" is checked here, and the missing cards are counted because 51 is more
    // than the four that are named.
    QTest::newRow("one card alone") << "Kc"
                                    << "1 card instead of 52, 51 cards missing";
    QTest::newRow("most cards missing") << "Kc Qd Ad"
                                        << "3 cards instead of 52, 49 cards missing";
    // A bad token is shown so that it cannot act on a terminal, and never longer than 20.
    QTest::newRow("a terminal escape") << "Kc \x1b]0;x\x07"
                                       << "unknown card '\\x1b]0;x\\x07'";
    // The length 6 is needed: without it the conversion would stop at the NUL and the row would
    // test the token "A".
    QTest::newRow("a NUL byte") << QString::fromLatin1("Kc A\0d", 6) << "unknown card 'A\\x00d'";
    // The reason puts the token between quotes, so a quote inside it is written as \' and a
    // backslash as \\. Otherwise the end of the token, or an escape that was really typed, could
    // not be told apart.
    QTest::newRow("a quote and a backslash") << "Kc '\\"
                                             << "unknown card '\\'\\\\'";
    // The limit of 20 includes the dots: 17 characters of the token and "..." make 20.
    QTest::newRow("a long token is cut")
        << "Kc " + QString(30, 'x') << "unknown card '" + QString(17, 'x') + "...'";
    // Each \x01 byte is shown as four characters, so the token would take 15 + 8 = 23 and has to
    // be cut. With the dots there is room for 17, and 15 + 4 = 19 does not fit, so the first
    // escape is dropped whole instead of leaving a broken "\x".
    const QString kept(15, 'x');
    const QString escapes = "Kc " + kept + "\x01\x01";
    QTest::newRow("a cut keeps escapes whole") << escapes << "unknown card '" + kept + "...'";
    QTest::newRow("exactly 20 are not cut")
        << "Kc " + QString(20, 'x') << "unknown card '" + QString(20, 'x') + "'";
  }
  // The same reason for `--solve` and for the game's `--deal`, which refuses the line.
  void malformedDeals() {
    QFETCH(QString, line);
    QFETCH(QString, reason);
    // Latin-1 maps each of these characters to one byte and keeps control characters and the NUL,
    // so the parser gets the exact bytes of the row.
    const std::string text = line.toLatin1().toStdString();
    QCOMPARE(QString::fromStdString(ParseDeal(TriangleSolving(), text).error), reason);
    // No command-line argument holds a NUL byte.
    if (text.find('\0') != std::string::npos)
      return;
    // The casts only satisfy the char** form of the parameter. `text` must stay unchanged while
    // argv holds a pointer to its characters.
    std::vector<char*> argv{const_cast<char*>("/usr/games/pmrv"), const_cast<char*>("--deal"),
                            const_cast<char*>(text.c_str())};
    std::ostringstream err;
    const DealOption option = ReadDealOption(TriangleSolving(), int(argv.size()), argv.data(), err);
    // An exit status that is set tells the caller to end the program with it. A refused line must
    // set it to 1 and write the parser's reason after the program's name.
    QCOMPARE(option.exitStatus, std::optional<int>(1));
    QCOMPARE(QString::fromStdString(err.str()), "pmrv: " + reason + "\n");
  }

  // `--deal LINE` lays the line's cards on their slots; the option's other faults.
  void dealOption_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("refused");
    const QString line = QString::fromLatin1(WinnableLine);
    // Arguments of Qt are passed over without a message, so the option can stand on the same
    // command line as they do.
    QTest::newRow("none") << QStringList{"-platform", "xcb"} << false << "";
    QTest::newRow("the line as the next argument") << QStringList{"--deal", line} << true << "";
    QTest::newRow("the line after =") << QStringList{"--deal=" + line} << true << "";
    QTest::newRow("no line") << QStringList{"--deal"} << false
                             << "pmrv: --deal needs a deal line\n";
    // Both occurrences hold a valid line, yet neither is used: `given` stays false when the option
    // is refused.
    QTest::newRow("given twice") << QStringList{"--deal", line, "--deal=" + line} << false
                                 << "pmrv: --deal given twice\n";
  }
  void dealOption() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(QString, refused);
    std::vector<std::string> texts{"pmrv"};
    for (const QString& argument : arguments)
      texts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts)
      argv.push_back(text.data());
    std::ostringstream err;
    const DealOption option = ReadDealOption(TriangleSolving(), int(argv.size()), argv.data(), err);
    QCOMPARE(QString::fromStdString(err.str()), refused);
    // The status must be set exactly when something was refused. In the rows "none" and both valid
    // forms it stays empty, which lets the program go on.
    QCOMPARE(option.exitStatus.has_value(), !refused.isEmpty());
    QCOMPARE(option.given, given);
    if (given) {
      // The slots are compared by writing them back as a line. FormatDeal uses the notation of
      // WinnableLine, so the text must come out identical, character for character.
      QCOMPARE(QString::fromStdString(FormatDeal(TriangleSolving(), option.bySlot)),
               QString::fromLatin1(WinnableLine));
    }
  }

  // One line per deal, numbered by input line; blank and # lines count but say nothing.
  // LF, CR and CR LF each end one line.
  void solveLines() {
    // The pieces make six input lines: a deal ended by CR LF, an empty line ended by CR, the
    // comment, the lost deal, two cards alone, and a deal ended by CR. Taking CR LF for two line
    // ends would shift each later number by one.
    std::string input;
    for (const char* piece :
         {WinnableLine, "\r\n\r# a comment\n", LostLine, "\rAs Jd\n", WinnableLine, "\r"})
      input += piece;
    const CommandRun run = Run(GameKind::Triangle, {"--solve"}, input);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.lines.size(), 5);
    QVERIFY(run.lines[0].startsWith("1\twinnable\t"));
    // A winnable deal has a third field after its answer, separated by a tab; the line of a lost
    // deal ends with the answer.
    QCOMPARE(run.lines[0].split('\t').size(), 3);
    QCOMPARE(run.lines[1], QStringLiteral("4\tnot winnable"));
    QCOMPARE(run.lines[2], QStringLiteral("5\terror\t2 cards instead of 52, 50 cards missing"));
    QVERIFY(run.lines[3].startsWith("6\twinnable\t"));
    const QRegularExpressionMatch summary = SummaryPattern.match(run.lines[4]);
    QVERIFY2(summary.hasMatch(), qPrintable(run.lines[4]));
    // The malformed line does not count as a deal: 2 of 3 are winnable, 66.7 %. The bounds are
    // those of the Wilson score interval, whose centre for 2 of 3 is about 57.3 % and whose half
    // width is about 36.5 %, which gives 20.77 and 93.85.
    QCOMPARE(summary.captured(1), QStringLiteral("3"));
    QCOMPARE(summary.captured(2), QStringLiteral("2"));
    QCOMPARE(summary.captured(3), QStringLiteral("66.7"));
    QCOMPARE(summary.captured(4), QStringLiteral("20.77"));
    QCOMPARE(summary.captured(5), QStringLiteral("93.85"));
  }

  // Every way a run can go: its exit status, how many lines it writes and the first line
  // it writes on the error stream (none when empty). A wrong command line is followed by
  // the usage.
  void exitStatus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("usage");
    // An empty string for the error column, meaning that nothing is expected on the error stream.
    // The bool after it in each row says whether the usage text follows the error.
    const QString usage;
    QTest::newRow("every line a deal")
        << QStringList{"--solve"} << QString(LostLine) << 0 << 2 << usage << false;
    QTest::newRow("read from standard input by -")
        << QStringList{"--solve", "-"} << QString(LostLine) << 0 << 2 << usage << false;
    // Empty input is not a failure: the one line written is a summary of 0 deals.
    QTest::newRow("no input at all")
        << QStringList{"--solve"} << QString() << 0 << 1 << usage << false;
    QTest::newRow("a malformed line") << QStringList{"--solve"} << "Kc\n"
                                      << 1 << 2 << usage << false;
    // The line that is too long gets an error line of its own and reading goes on behind its end,
    // so the output has three lines: the error, the deal's answer and the summary.
    QTest::newRow("a line over 4 KiB, then a deal")
        << QStringList{"--solve"} << QString(5000, 'x') + '\n' + LostLine << 1 << 3 << usage
        << false;
    // Exactly 4096 characters are still within the limit. The line is blank, so it says nothing,
    // and the missing line end does no harm: only the summary is written.
    QTest::newRow("a line of 4 KiB without its end")
        << QStringList{"--solve"} << QString(4096, ' ') << 0 << 1 << usage << false;
    QTest::newRow("an unreadable file")
        << QStringList{"--solve", "/nonexistent/deals"} << QString() << 1 << 0
        << "pmrv: cannot read '/nonexistent/deals': No such file or directory" << false;
    QTest::newRow("a folder as the file") << QStringList{"--solve", "/"} << QString() << 1 << 0
                                          << "pmrv: cannot read '/': it is a folder" << false;
    QTest::newRow("two files") << QStringList{"--solve", "a", "b"} << QString() << 1 << 0
                               << "pmrv: --solve reads one FILE at most" << true;
    QTest::newRow("random without a count")
        << QStringList{"--solve-random"} << QString() << 1 << 0
        << "pmrv: --solve-random needs a count of 0 or more" << true;
    QTest::newRow("random with a bad count")
        << QStringList{"--solve-random", "x"} << QString() << 1 << 0
        << "pmrv: --solve-random needs a count of 0 or more" << true;
    // The upper limit is 2^64 - 1. The C functions for unsigned numbers would turn "-1" into just
    // that value, so the sign has to be refused explicitly. The row also shows that "-1" is taken
    // as the value of --seed and not as an unknown option.
    QTest::newRow("random with a bad seed")
        << QStringList{"--solve-random", "2", "--seed", "-1"} << QString() << 1 << 0
        << "pmrv: --seed needs a number from 0 to 18446744073709551615" << true;
    QTest::newRow("random deals") << QStringList{"--solve-random", "3", "--seed", "9"} << QString()
                                  << 0 << 1 << usage << false;
    QTest::newRow("the seed first") << QStringList{"--seed", "9", "--solve-random", "3"}
                                    << QString() << 0 << 1 << usage << false;
    QTest::newRow("values after =") << QStringList{"--jobs=2", "--seed=9", "--solve-random=3"}
                                    << QString() << 0 << 1 << usage << false;
    // Options and the file may come in any order, so the "-" cannot be judged until the whole
    // command line has been read.
    QTest::newRow("the file before --solve") << QStringList{"-", "--jobs", "1", "--solve"}
                                             << QString(LostLine) << 0 << 2 << usage << false;
    QTest::newRow("an unknown option") << QStringList{"--solve", "--fast"} << QString() << 1 << 0
                                       << "pmrv: unknown option '--fast'" << true;
    QTest::newRow("an unknown option shown safely")
        << QStringList{"--solve-random", "1", "-\x1b]0;x\x07"} << QString() << 1 << 0
        << "pmrv: unknown option '-\\x1b]0;x\\x07'" << true;
    // --seed by itself does not choose what to run, so the message asks for one of the three
    // options that do.
    QTest::newRow("a seed without a run")
        << QStringList{"--seed", "1"} << QString() << 1 << 0
        << "pmrv: give --solve, --solve-random or --merge" << true;
    QTest::newRow("two runs at once")
        << QStringList{"--solve", "--merge"} << QString() << 1 << 0
        << "pmrv: only one of --solve, --solve-random and --merge" << true;
    QTest::newRow("a seed for a file") << QStringList{"--solve", "--seed", "3"} << QString() << 1
                                       << 0 << "pmrv: --seed goes with --solve-random" << true;
    QTest::newRow("the seed twice")
        << QStringList{"--solve-random", "1", "--seed", "3", "--seed", "4"} << QString() << 1 << 0
        << "pmrv: --seed given twice" << true;
    QTest::newRow("no jobs") << QStringList{"--solve", "--jobs", "0"} << QString() << 1 << 0
                             << "pmrv: --jobs needs a number from 1 to 256" << true;
    QTest::newRow("a shard past the last")
        << QStringList{"--solve-random", "4", "--shard", "3/2"} << QString() << 1 << 0
        << "pmrv: --shard needs K/N with 1 <= K <= N" << true;
    QTest::newRow("a shard without a slash")
        << QStringList{"--solve-random", "4", "--shard", "3"} << QString() << 1 << 0
        << "pmrv: --shard needs K/N with 1 <= K <= N" << true;
    QTest::newRow("a shard of a file") << QStringList{"--solve", "--shard", "1/2"} << QString() << 1
                                       << 0 << "pmrv: --shard goes with --solve-random" << true;
    QTest::newRow("merge: a line that is no summary")
        << QStringList{"--merge"} << "1\tnot winnable\nKc Qd\n"
        << 1 << 0 << "pmrv: standard input line 2 is no summary line" << false;
    QTest::newRow("merge: no jobs to share")
        << QStringList{"--merge", "--jobs", "2"} << QString() << 1 << 0
        << "pmrv: --jobs goes with --solve or --solve-random" << true;
  }
  void exitStatus() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(int, lines);
    QFETCH(QString, error);
    QFETCH(bool, usage);
    const CommandRun run = RunWith(GameKind::Triangle, arguments, input);
    QCOMPARE(run.status, status);
    QCOMPARE(run.lines.size(), lines);
    // Whatever else a run writes, its last line must be the summary. The rows with 0 lines have no
    // last element to look at.
    if (lines > 0)
      QVERIFY2(SummaryPattern.match(run.lines.last()).hasMatch(), qPrintable(run.lines.last()));
    const QStringList errors = run.errors.split('\n', Qt::SkipEmptyParts);
    // value() gives an empty string for an index past the end, so runs without errors, or with one
    // error line and no usage, need no branch of their own.
    QCOMPARE(errors.value(0), error);
    QCOMPARE(errors.value(1).startsWith(QStringLiteral("usage: pmrv --solve [FILE]")), usage);
  }

  // Output that cannot be written ends the run with status 1 and says so, whether it
  // fails at a deal's line or at the summary.
  void unwritableOutput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::newRow("deal lines") << QStringList{"--solve"} << QString(LostLine);
    // The searching threads stop with work still ahead of them.
    QTest::newRow("many deal lines, two jobs")
        << QStringList{"--solve", "--jobs", "2"} << DealLines(GameKind::Peaks, 5, 300);
    // A random run writes nothing but its summary, so this row, like the merge row, reaches a
    // failure at that line.
    QTest::newRow("random deals") << QStringList{"--solve-random", "2", "--seed", "1"} << QString();
    QTest::newRow("merge") << QStringList{"--merge"}
                           << "1 deal, 1 winnable (100.0 %, 95 % interval 20.65 to 100.00 %), "
                              "mean 10.0 ms, max 10.0 ms";
  }
  void unwritableOutput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    std::vector<std::string> args;
    for (const QString& argument : arguments)
      args.push_back(argument.toStdString());
    RunOptions options;
    options.fullOutput = true;
    // The lost triangle deal is given to the other game here, which works because it is still a
    // line of 52 different cards. Its answer does not matter, as no line can be written.
    const CommandRun run = Run(GameKind::Peaks, args, input.toStdString(), options);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.errors.split('\n').value(0), QStringLiteral("pmrv: cannot write the output"));
  }

  // A flush for every line only where someone reads them as they come.
  void flushesOnlyForATerminal() {
    // Five deals give five answers and a summary, six lines in all. The expected counts fit one
    // flush at the end of the run, and with line flushing one more for each of the six lines: 6 +
    // 1 = 7.
    const std::string input = DealLines(GameKind::Peaks, 4, 5).toStdString();
    for (const bool terminal : {false, true}) {
      int flushes = 0;
      RunOptions options;
      options.flushEachLine = terminal;
      options.flushes = &flushes;
      const CommandRun run = Run(GameKind::Peaks, {"--solve", "--jobs", "1"}, input, options);
      QCOMPARE(run.lines.size(), 6);
      QCOMPARE(flushes, terminal ? 7 : 1);
    }
  }

  // A file names its deals by line number as standard input does.
  void solveFile() {
    // open() creates the file and gives it its name. close() writes out what is buffered but does
    // not delete it; that happens when `file` goes out of scope, after the command has read it.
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
    // Only the counts can be compared, since the times of two runs differ. The check that both
    // lines match comes first, because captured() of two failed matches would give two equal empty
    // strings.
    const QRegularExpressionMatch a = SummaryPattern.match(first.lines.value(0));
    const QRegularExpressionMatch b = SummaryPattern.match(second.lines.value(0));
    QVERIFY(a.hasMatch() && b.hasMatch());
    QCOMPARE(a.captured(1), QStringLiteral("40"));
    QCOMPARE(a.captured(2), b.captured(2));
  }

  // The cells are written as qint64(...) because Qt Test refuses a value whose type is not exactly
  // that of its column; a plain 0 would be an int.
  void summaryLine_data() {
    QTest::addColumn<qint64>("deals");
    QTest::addColumn<qint64>("won");
    QTest::addColumn<double>("totalMs");
    QTest::addColumn<double>("maxMs");
    QTest::addColumn<QString>("line");
    // With no deals neither the share nor the mean may be found by division. Both are shown as
    // 0.0, and the interval covers everything from 0 to 100 %.
    QTest::newRow("none") << qint64(0) << qint64(0) << 0.0 << 0.0
                          << "0 deals, 0 winnable (0.0 %, 95 % interval 0.00 to 100.00 %), mean "
                             "0.0 ms, max 0.0 ms";
    // For 0 of 1 the upper Wilson bound is z^2 / (n + z^2) with z^2 about 3.84, so 3.84 / 4.84 =
    // 79.35 %.
    QTest::newRow("one deal")
        << qint64(1) << qint64(0) << 2.5 << 2.5
        << "1 deal, 0 winnable (0.0 %, 95 % interval 0.00 to 79.35 %), mean 2.5 ms, max 2.5 ms";
    // The mean is 10.0 / 3, shown as 3.3. The max 7.25 lies exactly between two tenths and has an
    // exact binary form, so it is rounded to the even digit, 7.2, and not up to 7.3.
    QTest::newRow("rounded to one decimal")
        << qint64(3) << qint64(2) << 10.0 << 7.25
        << "3 deals, 2 winnable (66.7 %, 95 % interval 20.77 to 93.85 %), mean 3.3 ms, max 7.2 ms";
    // For 40 of 40 the lower bound is n / (n + z^2), 40 / 43.84 = 91.24 %, and the upper one must
    // print as 100.00 and never above it.
    QTest::newRow("all won: the interval stops at 100")
        << qint64(40) << qint64(40) << 4.0 << 1.0
        << "40 deals, 40 winnable (100.0 %, 95 % interval 91.24 to 100.00 %), mean 0.1 ms, max "
           "1.0 ms";
    // Past 2^31 deals, as a run over many machines can reach.
    QTest::newRow("counts past 32 bits")
        << qint64(3000000000) << qint64(1989000000) << 3.0e10 << 15.0
        << "3000000000 deals, 1989000000 winnable (66.3 %, 95 % interval 66.30 to 66.30 %), "
           "mean 10.0 ms, max 15.0 ms";
  }
  void summaryLine() {
    QFETCH(qint64, deals);
    QFETCH(qint64, won);
    QFETCH(double, totalMs);
    QFETCH(double, maxMs);
    QFETCH(QString, line);
    const SolveTally tally{deals, won, totalMs, maxMs};
    QCOMPARE(QString::fromStdString(tally.summary()), line);
    // --merge reads it back.
    const SummaryRead read = ReadSummary(line.toStdString());
    QVERIFY2(read.tally.has_value(), read.fault.c_str());
    QCOMPARE(read.tally->deals, deals);
    QCOMPARE(read.tally->won, won);
    // The text is compared and not the total time, which the line no longer holds: 10.0 ms over 3
    // deals is written as a mean of 3.3, which gives back about 9.9. Written again it is 3.3 once
    // more, and that is what must stay stable.
    QCOMPARE(QString::fromStdString(read.tally->summary()), line);
  }

  // One search per thread changes nothing but the times: the same lines in the same order.
  void jobsGiveTheSameAnswers_data() {
    QTest::addColumn<GameKind>("game");
    QTest::addColumn<int>("count");
    QTest::newRow("Merovan") << GameKind::Triangle << 150;
    QTest::newRow("Halvorin") << GameKind::Peaks << 300;
  }
  void jobsGiveTheSameAnswers() {
    QFETCH(GameKind, game);
    QFETCH(int, count);
    // A malformed line among the deals keeps its place too.
    QString input = DealLines(game, 11, count);
    input.insert(input.indexOf('\n') + 1, QStringLiteral("Kc Kc\n"));
    const CommandRun one = RunWith(game, QStringList{"--solve", "--jobs", "1"}, input);
    const CommandRun two = RunWith(game, QStringList{"--solve", "--jobs", "2"}, input);
    QCOMPARE(one.status, 1);
    QCOMPARE(two.status, 1);
    // One answer per deal, one error line and the summary make count + 2 lines. The comparison
    // below takes the first count + 1 of them as they are and leaves out the summary, whose times
    // differ.
    QCOMPARE(one.lines.size(), count + 2);
    QCOMPARE(two.lines.mid(0, count + 1), one.lines.mid(0, count + 1));
    QVERIFY(!Counts(one.lines.last()).isEmpty());
    QCOMPARE(Counts(two.lines.last()), Counts(one.lines.last()));
  }

  // A random run's counts do not depend on how many threads search its deals, nor does
  // a shard's.
  void randomRunsAgreeOnAnyJobs_data() {
    QTest::addColumn<GameKind>("game");
    QTest::addColumn<QStringList>("run");
    QTest::newRow("Merovan") << GameKind::Triangle
                             << QStringList{"--solve-random", "90", "--seed", "12"};
    QTest::newRow("Halvorin, a shard")
        << GameKind::Peaks
        << QStringList{"--solve-random", "200", "--seed", "12", "--shard", "2/3"};
  }
  void randomRunsAgreeOnAnyJobs() {
    QFETCH(GameKind, game);
    QFETCH(QStringList, run);
    const CommandRun one = RunWith(game, run + QStringList{"--jobs", "1"}, QString());
    QCOMPARE(one.status, 0);
    QVERIFY(!Counts(one.lines.value(0)).isEmpty());
    // Three and eight threads are compared with one. A deal lost or searched twice when the work
    // is handed out would change the number of deals or of winnable ones.
    for (const QString& jobs : {QStringLiteral("3"), QStringLiteral("8")}) {
      const CommandRun many = RunWith(game, run + QStringList{"--jobs", jobs}, QString());
      QCOMPARE(many.status, 0);
      QCOMPARE(Counts(many.lines.value(0)), Counts(one.lines.value(0)));
    }
  }

  // The shards of a random run hold its deals once each: their merged summary is the run's.
  void shardsMergeToTheRun_data() {
    QTest::addColumn<GameKind>("game");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shards");
    QTest::newRow("Merovan, 3 shards") << GameKind::Triangle << 120 << 3;
    QTest::newRow("Halvorin, 4 shards") << GameKind::Peaks << 301 << 4;
    // With 2 deals for 3 shards at least one shard gets none. It must still succeed and write a
    // summary of 0 deals, which --merge has to accept.
    QTest::newRow("more shards than deals") << GameKind::Peaks << 2 << 3;
  }
  void shardsMergeToTheRun() {
    QFETCH(GameKind, game);
    QFETCH(int, count);
    QFETCH(int, shards);
    // The count and the seed are the same for the whole run and for each shard; only --shard is
    // added. With another seed a shard would take its part from a different sequence of deals.
    const QStringList run{"--solve-random", QString::number(count), "--seed", "8"};
    const CommandRun whole = RunWith(game, run, QString());
    QCOMPARE(whole.status, 0);
    // Begins with a comment line, so the merge also has to pass over lines that start with #.
    QString summaries = "# shard summaries\n";
    qint64 dealsInShards = 0;
    for (int shard = 1; shard <= shards; ++shard) {
      const CommandRun part = RunWith(
          game, run + QStringList{"--shard", QStringLiteral("%1/%2").arg(shard).arg(shards)},
          QString());
      QCOMPARE(part.status, 0);
      const QRegularExpressionMatch match = SummaryPattern.match(part.lines.value(0));
      QVERIFY(match.hasMatch());
      dealsInShards += match.captured(1).toLongLong();
      summaries += part.lines.value(0) + '\n';
    }
    // The sum shows that the shards together have as many deals as the run. The comparison after
    // the merge adds the winnable count, which a deal left out and another taken twice could
    // change.
    QCOMPARE(dealsInShards, qint64(count));
    const CommandRun merged = RunWith(game, QStringList{"--merge"}, summaries);
    QCOMPARE(merged.status, 0);
    QCOMPARE(merged.lines.size(), 1);
    QVERIFY(!Counts(whole.lines.value(0)).isEmpty());
    QCOMPARE(Counts(merged.lines.value(0)), Counts(whole.lines.value(0)));
  }

  // Merged times: the mean weighs each run by its deals, the max is the largest.
  void mergeWeighsTheMeans() {
    // The times are 1 x 10.0 and 3 x 2.0, 16.0 ms over 4 deals, so the mean is 4.0; the plain
    // average of the two means would be 6.0. The share and the interval are worked out anew from 1
    // of 4, not averaged. The deal line in between is ignored.
    const QString input =
        "1 deal, 1 winnable (100.0 %, 95 % interval 20.65 to 100.00 %), mean 10.0 ms, max 10.0 "
        "ms\n"
        "1\twinnable\tD\n"
        "3 deals, 0 winnable (0.0 %, 95 % interval 0.00 to 56.15 %), mean 2.0 ms, max 3.0 ms\n";
    const CommandRun merged = RunWith(GameKind::Peaks, QStringList{"--merge"}, input);
    QCOMPARE(merged.status, 0);
    QCOMPARE(merged.lines.value(0),
             QStringLiteral("4 deals, 1 winnable (25.0 %, 95 % interval 4.56 to 69.94 %), mean 4.0 "
                            "ms, max 10.0 ms"));
  }

  // Summaries that no run can have written are refused as a line that is no summary is:
  // the reason with the file and line, status 1 and no total, which would pass for the
  // whole. The largest figures a run can have still merge.
  void mergeRefusesImpossibleFigures_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("error");  // %1: the file; empty: merged
    // 2^63 - 1, the largest value of a signed 64-bit integer.
    const QString most = QStringLiteral("9223372036854775807");
    // Builds a line of the summary's form from texts, so that a row can hold figures no number
    // type would print. `deals` includes its noun, which lets a row get the singular or plural
    // wrong. The line ends with a newline, so lines can be joined with +.
    const auto line = [](const QString& deals, const QString& won, const QString& share,
                         const QString& interval, const QString& mean, const QString& max) {
      return QStringLiteral("%1, %2 winnable (%3 %, 95 % interval %4 %), mean %5 ms, max %6 ms\n")
          .arg(deals, won, share, interval, mean, max);
    };
    const QString fine = line("4 deals", "1", "25.0", "4.56 to 69.94", "2.0", "3.0");
    QTest::newRow("counts that overflow when added")
        << line(most + " deals", most, "100.0", "100.00 to 100.00", "1.0", "1.0").repeated(2)
        << false << "pmrv: standard input line 2 brings the deals past " + most + " in all";
    QTest::newRow("deals past 64 bits")
        << line("99999999999999999999 deals", "0", "0.0", "0.00 to 0.00", "1.0", "1.0") << false
        << "pmrv: standard input line 1 has more deals than " + most;
    QTest::newRow("more winnable than deals")
        << line("3 deals", "4", "100.0", "43.85 to 100.00", "1.0", "1.0") << false
        << "pmrv: standard input line 1 has more winnable deals than deals";
    // The C and C++ functions that read floating-point numbers may accept "nan", "inf", "1e308"
    // and "0x1p3". This row and the next ones require the summary's own form instead: digits, a
    // point and one decimal.
    QTest::newRow("a mean that is no number")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "nan", "3.0") << false
        << "pmrv: standard input line 1 has a time that is no number of milliseconds of the "
           "summary's form";
    QTest::newRow("an endless max")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "2.0", "inf") << false
        << "pmrv: standard input line 1 has a time that is no number of milliseconds of the "
           "summary's form";
    QTest::newRow("a max with an exponent")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "2.0", "1e308") << false
        << "pmrv: standard input line 1 has a time that is no number of milliseconds of the "
           "summary's form";
    QTest::newRow("a hexadecimal mean")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "0x1p3", "9.0") << false
        << "pmrv: standard input line 1 has a time that is no number of milliseconds of the "
           "summary's form";
    QTest::newRow("a mean with two decimals")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "2.00", "3.0") << false
        << "pmrv: standard input line 1 has a time that is no number of milliseconds of the "
           "summary's form";
    // 10^13 ms are 10^10 seconds, about 317 years. The largest time accepted is a tenth of a
    // millisecond less, as the last row shows.
    QTest::newRow("a time past 317 years")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "2.0", "10000000000000.0") << false
        << "pmrv: standard input line 1 has a time of more than 317 years";
    // Each is rounded to a tenth on its own, so a mean can show a tenth above the max.
    QTest::newRow("a mean above the max")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "3.2", "3.0") << false
        << "pmrv: standard input line 1 has a mean above its max";
    QTest::newRow("a mean a tenth above the max")
        << line("4 deals", "1", "25.0", "4.56 to 69.94", "3.1", "3.0") << false << QString();
    QTest::newRow("times without deals")
        << line("0 deals", "0", "0.0", "0.00 to 100.00", "0.0", "5.0") << false
        << "pmrv: standard input line 1 has times without deals";
    QTest::newRow("a share past 100 %")
        << line("4 deals", "1", "125.0", "4.56 to 69.94", "2.0", "3.0") << false
        << "pmrv: standard input line 1 has a share or an interval outside 0 to 100 %";
    QTest::newRow("a count with a sign")
        << line("+4 deals", "1", "25.0", "4.56 to 69.94", "2.0", "3.0") << false
        << "pmrv: standard input line 1 is no summary line";
    QTest::newRow("a count with a leading zero")
        << fine + line("04 deals", "1", "25.0", "4.56 to 69.94", "2.0", "3.0") << false
        << "pmrv: standard input line 2 is no summary line";
    QTest::newRow("one deal in the plural")
        << line("1 deals", "1", "100.0", "20.65 to 100.00", "2.0", "3.0") << false
        << "pmrv: standard input line 1 writes \"1 deals\" for \"1 deal\"";
    QTest::newRow("named by its file")
        << "# a shard\n" + fine + line("4 deals", "5", "125.0", "4.56 to 69.94", "2.0", "3.0")
        << true << "pmrv: '%1' line 3 has more winnable deals than deals";
    QTest::newRow("the largest figures a run can have")
        << line(most + " deals", most, "100.0", "100.00 to 100.00", "9999999999999.9",
                "9999999999999.9")
        << false << QString();
  }
  void mergeRefusesImpossibleFigures() {
    QFETCH(QString, input);
    QFETCH(bool, fromFile);
    QFETCH(QString, error);
    QTemporaryFile file;
    QStringList arguments{"--merge"};
    if (fromFile) {
      QVERIFY(file.open());
      file.write(input.toLatin1());
      file.close();
      arguments << file.fileName();
    }
    const CommandRun run = RunWith(GameKind::Peaks, arguments, fromFile ? QString() : input);
    // Merging a single summary must give back the same line, so the input itself is the expected
    // output. trimmed() only removes its newline.
    if (error.isEmpty()) {
      QCOMPARE(run.errors, QString());
      QCOMPARE(run.status, 0);
      QCOMPARE(run.lines, QStringList{input.trimmed()});
      return;
    }
    // The error stream is compared as a whole, so no usage text may follow. The file name is
    // filled in only when the row has a %1, because QString::arg prints a warning when there is no
    // marker to replace.
    QCOMPARE(run.errors, (fromFile ? error.arg(file.fileName()) : error) + '\n');
    QCOMPARE(run.status, 1);
    QCOMPARE(run.lines, QStringList());
  }

  // What a command line runs: the solver wherever one of its options stands, --help and
  // --version before anything else, the game otherwise (Qt's own options left to Qt).
  void commandLineChoosesTheRun_data() {
    // The run is kept as an int in the table, since CommandLine::Run is not declared to Qt's
    // meta-type system here as GameKind is.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("fault");
    const int game = int(CommandLine::Run::Game);
    const int solve = int(CommandLine::Run::Solve);
    const int help = int(CommandLine::Run::Help);
    const int version = int(CommandLine::Run::Version);
    QTest::newRow("no arguments") << QStringList{} << game << "";
    QTest::newRow("--solve") << QStringList{"--solve"} << solve << "";
    QTest::newRow("--solve-random")
        << QStringList{"--solve-random", "5"} << int(CommandLine::Run::SolveRandom) << "";
    QTest::newRow("--merge") << QStringList{"--merge"} << int(CommandLine::Run::Merge) << "";
    QTest::newRow("a solver option second") << QStringList{"--seed", "1", "--solve-random", "2"}
                                            << int(CommandLine::Run::SolveRandom) << "";
    // Any option of the solver is enough to choose it, even without one that says what to run. The
    // fault then explains what is missing, and the game does not start.
    QTest::newRow("a solver option alone, to be refused")
        << QStringList{"--jobs=2"} << solve << "give --solve, --solve-random or --merge";
    QTest::newRow("a Qt option first") << QStringList{"-platform", "offscreen"} << game << "";
    QTest::newRow("Qt's options around a deal")
        << QStringList{"-platform", "offscreen", "--deal", LostLine, "-style", "fusion"} << game
        << "";
    QTest::newRow("a deal to the solver")
        << QStringList{"--solve", "--deal", LostLine} << solve
        << "--deal starts the game and goes with none of the solver's options";
    QTest::newRow("a value for --solve")
        << QStringList{"--solve=x"} << solve << "--solve takes no value";
    QTest::newRow("--help") << QStringList{"--help"} << help << "";
    QTest::newRow("-h") << QStringList{"-h"} << help << "";
    // A request for help wins over faults elsewhere: "--jobs 0" would be refused otherwise, but
    // the expected fault is empty. The row with "--deal Kc" asks the same for the game's option.
    QTest::newRow("--help with the solver's options")
        << QStringList{"--solve", "--jobs", "0", "--help"} << help << "";
    QTest::newRow("--help with a game option")
        << QStringList{"--deal", "Kc", "--help"} << help << "";
    QTest::newRow("--version") << QStringList{"--version"} << version << "";
    QTest::newRow("-v after Qt's options")
        << QStringList{"-platform", "offscreen", "-v"} << version << "";
    // The order of the two does not decide: --version stands first, and help is still what runs.
    QTest::newRow("--help before --version") << QStringList{"--version", "--help"} << help << "";
  }
  void commandLineChoosesTheRun() {
    QFETCH(QStringList, arguments);
    QFETCH(int, run);
    QFETCH(QString, fault);
    std::vector<std::string> owned = {"/usr/games/pmrv"};
    for (const QString& argument : arguments)
      owned.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : owned)
      argv.push_back(argument.data());
    const CommandLine line = ReadCommandLine(static_cast<int>(owned.size()), argv.data());
    QCOMPARE(int(line.run), run);
    QCOMPARE(QString::fromStdString(line.fault), fault);
    QCOMPARE(QString::fromStdString(line.program), QStringLiteral("pmrv"));
  }

  // Arguments come back byte for byte, whatever their encoding: a file name in Latin-1
  // (not UTF-8) is the file that is read.
  void fileNamesKeepTheirBytes() {
    // Objects are destroyed in reverse order, so the guard declared further down deletes the file
    // before this folder removes itself. The guard must stay below this line, or the folder would
    // not be empty when its turn comes.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The byte 0xE9 followed by a point is not valid UTF-8. The name is therefore kept as a
    // std::string and given to Run directly; a trip through QString would replace the byte and the
    // file would not be found.
    const std::string name = folder.path().toStdString() + "/deals-\xe9.txt";
    {
      // The inner block closes the stream, which writes the line to disk before the command opens
      // the file.
      std::ofstream file(name, std::ios::binary);
      file << LostLine << "\n";
    }
    // Qt's own removal of the folder would look for the name in UTF-8.
    const auto removeFile = qScopeGuard([&] { std::remove(name.c_str()); });
    const CommandRun run = Run(GameKind::Triangle, {"--solve", name}, "");
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.lines.value(0), QStringLiteral("1\tnot winnable"));
  }

  // --help names every option of both programs.
  void helpAndVersionTexts() {
    // The text is made from the program's name and the game's title alone, so one function serves
    // both programs. This test passes other names than the rest of the file, which shows that
    // "pmrv" is not built in.
    const QString help = QString::fromStdString(HelpText("phlvr", "Halvorin"));
    QVERIFY2(help.startsWith(QStringLiteral("usage: phlvr [--deal LINE]\n"
                                            "       phlvr --solve [FILE] [--jobs N]\n")),
             qPrintable(help));
    // The spaces and angle brackets belong to what is looked for: "--solve " with its space is not
    // found inside "--solve-random", which would otherwise hide a missing entry.
    for (const char* option :
         {"--deal <LINE>", "--solve ", "--solve-random <COUNT>", "--seed <S>", "--shard <K/N>",
          "--jobs <N>", "--merge", "-h, --help", "-v, --version", "Halvorin, a patience game"})
      QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY2(!help.contains(QStringLiteral("<executable_name>")), qPrintable(help));
  }
};

// Makes a main() with a QCoreApplication, so the tests run without a display. The class is
// declared in a source file, so the output of moc has to be included after it for Q_OBJECT to
// link.
QTEST_GUILESS_MAIN(SolverCommandTest)
#include "tst_solvercommand.moc"
