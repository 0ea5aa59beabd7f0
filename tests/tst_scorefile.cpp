// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <climits>
#include <memory>

#include "BestListModel.h"
#include "IniFile.h"
#include "ScoreFile.h"
#include "Utf16Text.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

Q_DECLARE_METATYPE(BestEntry)

namespace {

const QString kSection = QStringLiteral("Merovan");

template <std::size_t N>
QString Text(const char16_t (&text)[N]) {
  return QString::fromUtf16(text, N - 1);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's text of rank k (1..20) in the sample list: 2000 points down to 100.
QByteArray SampleValue(int k) {
  const QByteArray name = k == 3 ? "J\xC3\xBCrgen" : "Player " + QByteArray::number(k);
  return ' ' + QByteArray::number((21 - k) * 100).rightJustified(6, '0') + '\t' +
         QByteArray::number(k).rightJustified(2, '0') + ".03.2006\t" + name;
}

QList<QByteArray> SampleValues() {
  QList<QByteArray> values;
  for (int k = 1; k <= kBestListSize; ++k)
    values.append(SampleValue(k));
  return values;
}

// An entry from its score and the rest of its row (date, TAB, name).
BestEntry E(int score, const QString& text) {
  return BestEntry::fromText(score, text);
}

// The entries of whole rows, as FormatBestRow writes them.
QList<BestEntry> FromRows(const QStringList& rows) {
  QList<BestEntry> entries;
  for (const QString& row : rows)
    entries.append(ParseBestRow(row).value_or(BestEntry{-1, row, {}}));
  return entries;
}

QList<BestEntry> SampleEntries() {
  QList<BestEntry> entries;
  for (int k = 1; k <= kBestListSize; ++k) {
    const QString value = QString::fromUtf8(SampleValue(k));
    entries.append(E((21 - k) * 100, value.mid(value.indexOf(u'\t') + 1)));
  }
  return entries;
}

// The sample without the entry at index `bad`, which a load cannot read.
QList<BestEntry> SampleEntriesWithout(int bad) {
  QList<BestEntry> entries = SampleEntries();
  entries.removeAt(bad);
  return entries;
}

QByteArray Section(const QByteArray& name, const QList<QByteArray>& values,
                   const QByteArray& lineEnd = "\n") {
  QByteArray out = '[' + name + ']' + lineEnd;
  for (int k = 0; k < values.size(); ++k) {
    out += QByteArray::number(k + 1) + '=' + values[k] + lineEnd;
  }
  return out;
}

// The first entries as given, the rest of the 20 empty.
QList<BestEntry> Padded(QList<BestEntry> entries) {
  while (entries.size() < kBestListSize)
    entries.append(BestEntry{});
  return entries;
}

QStringList Rows(const QList<BestEntry>& entries) {
  QStringList rows;
  for (const BestEntry& entry : entries)
    rows.append(FormatBestRow(entry));
  return rows;
}

QStringList Decoded(const QList<QByteArray>& values) {
  QStringList texts;
  for (const QByteArray& value : values)
    texts.append(QString::fromUtf8(value));
  return texts;
}

#ifndef _WIN32
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

struct ChildOutcome {
  int exitCode = -1;  // 2: the work threw
  int signal = 0;
  QByteArray output;
};

// Runs `work` in a child process and returns what it wrote. A load that waits for ever
// or reads without end then fails the test at once instead of hanging it or taking the
// machine's memory: the child is ended after a while and, where the address sanitizer
// does not need the address space for itself, given 2 GiB of it at most.
template <typename Work>
ChildOutcome RunInChild(Work work) {
  ChildOutcome outcome;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0)
    return outcome;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::alarm(10);
    if (!kAddressSanitizer) {
      const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
      ::setrlimit(RLIMIT_AS, &memory);
    }
    QByteArray output;
    // Out of the child only through _exit: back in the test runner it would wait for
    // threads that only the parent has.
    try {
      output = work();
    } catch (...) {
      ::_exit(2);
    }
    for (qsizetype done = 0; done < output.size();) {
      const ssize_t count = ::write(pipeEnds[1], output.constData() + done, output.size() - done);
      if (count <= 0)
        ::_exit(3);
      done += count;
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  if (child < 0) {
    ::close(pipeEnds[0]);
    return outcome;
  }
  char buffer[4096];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (count > 0)
      outcome.output.append(buffer, count);
    else if (errno != EINTR)
      break;
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}
#endif

}  // namespace

namespace QTest {
template <>
char* toString(const BestEntry& entry) {
  return qstrdup(
      QStringLiteral("(%1, \"%2\", %3)")
          .arg(entry.Score)
          .arg(entry.Date, entry.Name ? '"' + *entry.Name + '"' : QStringLiteral("no name"))
          .toUtf8());
}
}  // namespace QTest

class ScoreFileTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  QString folder_;  // the temporary folder with its trailing separator

  QString path(const QString& name) const { return folder_ + name; }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = dir_->path() + u'/';
  }

  void formatBestRow_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("row");
    QTest::newRow("250") << 250 << "05.03.2006\tAnna"
                         << " 000250\t05.03.2006\tAnna";
    QTest::newRow("empty entry") << 0 << ""
                                 << " 000000\t";
    QTest::newRow("six digits") << 999999 << "x"
                                << " 999999\tx";
    QTest::newRow("seven digits") << 1234567 << "x"
                                  << " 1234567\tx";
    QTest::newRow("largest") << INT_MAX << ""
                             << " 2147483647\t";
    QTest::newRow("negative: zeros after the sign") << -5 << ""
                                                    << " -00005\t";
    QTest::newRow("smallest") << INT_MIN << ""
                              << " -2147483648\t";
  }
  void formatBestRow() {
    QFETCH(int, score);
    QFETCH(QString, text);
    QFETCH(QString, row);
    QCOMPARE(FormatBestRow(score, text), row);
    // Every row the program forms reads back as the same score.
    QCOMPARE(ParseScore(row.first(row.indexOf(u'\t'))), std::optional<std::int32_t>(score));
  }

  void parseScore_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("score");
    QTest::newRow("lead blank") << " 000250" << true << 250;
    QTest::newRow("no lead blank") << "000250" << true << 250;
    QTest::newRow("several blanks, minus") << "   -17" << true << -17;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("many zeros") << "000000000000000000000042" << true << 42;
    QTest::newRow("largest") << "2147483647" << true << INT_MAX;
    QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only blanks") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("letter after digits") << "12a" << false << 0;
    QTest::newRow("blank after digits") << " 0250 " << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("one above the range") << "2147483648" << false << 0;
    QTest::newRow("one below the range") << "-2147483649" << false << 0;
    QTest::newRow("far beyond the range") << "99999999999999999999" << false << 0;
    QTest::newRow("hexadecimal") << "$FF" << false << 0;
    QTest::newRow("zero-filled negative of the plain rule") << "0000-5" << false << 0;
    QTest::newRow("digits of another script") << QStringLiteral("١٢") << false << 0;
  }
  void parseScore() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, score);
    const std::optional<std::int32_t> parsed = ParseScore(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
      QCOMPARE(*parsed, score);
  }

  void load_data() {
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<QList<BestEntry>>("entries");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("kept");

    const QList<QByteArray> sample = SampleValues();
    QList<QByteArray> values;

    QTest::newRow("missing file") << QByteArray() << Padded({}) << "" << QStringList();
    QTest::newRow("other section only")
        << Section("Halvorin", sample) << Padded({}) << "" << QStringList();
    QTest::newRow("sample") << Section("Merovan", sample) << SampleEntries() << "" << QStringList();
    QTest::newRow("one entry, empty ranks")
        << Section("Merovan", {" 000250\t05.03.2006\tAnna", " 000000\t", ""})
        << Padded({E(250, "05.03.2006\tAnna")}) << "" << QStringList();
    QList<BestEntry> withoutTab = Padded({{}, E(300, "x"), {}, E(42, "")});
    withoutTab.removeLast();
    QTest::newRow("no TAB: a name alone is unreadable, a score alone reads")
        << Section("Merovan", {"Anna", " 000000", " 000300\tx", "", " 42"}) << withoutTab
        << "'Anna' ist kein gültiger Integerwert" << QStringList{"Anna"};
    QTest::newRow("several TABs belong to the text")
        << Section("Merovan", {" 000123\tx\ty\tz"}) << Padded({E(123, "x\ty\tz")}) << ""
        << QStringList();
    QTest::newRow("Windows-1252 name")
        << Section("Merovan", {" 000100\t01.01.2000\tJ\xFCrgen"})
        << Padded({E(100, QStringLiteral("01.01.2000\tJürgen"))}) << "" << QStringList();
    QTest::newRow("section name in other case")
        << Section("MEROVAN", {" 000007\tx"}) << Padded({E(7, "x")}) << "" << QStringList();

    values = sample;
    values[2] = "\tx";
    QTest::newRow("value beginning with a TAB")
        << Section("Merovan", values) << SampleEntriesWithout(2)
        << "'' ist kein gültiger Integerwert" << Decoded(values.mid(2, 1));
    values = sample;
    values[3] = QByteArray(
        " 00\0"
        "01\tx",
        8);
    QTest::newRow("NUL in a score: the text as read")
        << Section("Merovan", values) << SampleEntriesWithout(3)
        << Text(
               u"' 00\0"
               "01' ist kein gültiger Integerwert")
        << Decoded(values.mid(3, 1));
    values = sample;
    values[0] = "abc\tx";
    QTest::newRow("letters at rank 1")
        << Section("Merovan", values) << SampleEntriesWithout(0)
        << "'abc' ist kein gültiger Integerwert" << Decoded(values.mid(0, 1));
    values = sample;
    values[9] = " 0250 \tx";
    QTest::newRow("blank after the digits")
        << Section("Merovan", values) << SampleEntriesWithout(9)
        << "' 0250 ' ist kein gültiger Integerwert" << Decoded(values.mid(9, 1));
    values = sample;
    values[19] = " 2147483648\tx";
    QTest::newRow("beyond 32 bits at rank 20")
        << Section("Merovan", values) << SampleEntriesWithout(19)
        << "' 2147483648' ist kein gültiger Integerwert" << Decoded(values.mid(19));
  }
  void load() {
    QFETCH(QByteArray, file);
    QFETCH(QList<BestEntry>, entries);
    QFETCH(QString, error);
    QFETCH(QStringList, kept);
    const QString scoreFile = path("mrv.ini");
    if (!file.isNull())
      QVERIFY(WriteAll(scoreFile, file));
    const BestList list = LoadBestList(scoreFile, kSection);
    QCOMPARE(list.Error, error);
    QCOMPARE(list.Entries, entries);
    QCOMPARE(list.KeptRows, kept);
    QCOMPARE(list.ok(), error.isEmpty());
  }

  void save_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("keptRows");
    QTest::addColumn<QStringList>("values");  // keys 1 to 20 in the file afterwards

    QStringList twentyOne;
    for (int k = 1; k <= 21; ++k)
      twentyOne.append(FormatBestRow(k, QString::number(k)));
    const QStringList empties(kBestListSize, QString());

    QTest::newRow("empty list: 20 empty keys") << QStringList() << QStringList() << empties;
    QStringList one = empties;
    one[0] = FormatBestRow(250, "05.03.2006\tAnna");
    QTest::newRow("one row") << QStringList{one[0]} << QStringList() << one;
    QTest::newRow("21 rows: the last is dropped")
        << twentyOne << QStringList() << twentyOne.first(kBestListSize);
    QStringList withKept = empties;
    withKept[0] = " 000500\ta";
    withKept[1] = " 000400\tb";
    withKept[2] = "raw\tkept";
    withKept[3] = "";
    withKept[4] = " 000100\tc";
    QTest::newRow("kept rows follow the list")
        << withKept.first(2) << QStringList{"raw\tkept", "", " 000100\tc"} << withKept;
    QTest::newRow("kept rows past 20 are dropped")
        << twentyOne.first(19) << QStringList{"raw\tkept", "lost"}
        << twentyOne.first(19) + QStringList{"raw\tkept"};
  }
  void save() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, keptRows);
    QFETCH(QStringList, values);
    const QString scoreFile = path("mrv.ini");
    QCOMPARE(SaveBestList(scoreFile, kSection, FromRows(rows), keptRows), QString());
    QByteArray expected = "[Merovan]\n";
    for (int k = 1; k <= kBestListSize; ++k) {
      expected += QByteArray::number(k) + '=' + values[k - 1].toUtf8() + '\n';
    }
    QCOMPARE(ReadAll(scoreFile), expected);
  }

  void otherContentUntouched() {
    // Everything but keys 1 to 20 of the game's section: comments, blank lines, other
    // sections with the same keys, keys above 20, keys that are not numbers, a line without
    // '=', a Windows-1252 line, CR LF line ends.
    const QByteArray before = QByteArray(
        "; best lists\r\n"
        "\r\n"
        "[Halvorin]\r\n1= 009999\tother game\r\n2=x\r\n"
        "[Merovan]\r\n"
        "21= 000001\tbeyond\r\n"
        "abc=def\r\n"
        "no equals sign\r\n"
        "1= 000300\t01.01.2000\tOld\r\n"
        "5= 000200\t01.01.2000\tJ\xFC"
        "rgen\r\n"
        "\r\n"
        "[Zeta]\r\n1=z\r\n");
    const QString scoreFile = path("mrv.ini");
    QVERIFY(WriteAll(scoreFile, before));

    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QList<BestEntry> expectedEntries = Padded({E(300, "01.01.2000\tOld")});
    expectedEntries[4] = E(200, QStringLiteral("01.01.2000\tJürgen"));
    QCOMPARE(loaded.Entries, expectedEntries);

    QCOMPARE(SaveBestList(scoreFile, kSection, loaded.Entries), QString());
    QByteArray after = QByteArray(
        "; best lists\r\n"
        "\r\n"
        "[Halvorin]\r\n1= 009999\tother game\r\n2=x\r\n"
        "[Merovan]\r\n"
        "21= 000001\tbeyond\r\n"
        "abc=def\r\n"
        "no equals sign\r\n"
        "1= 000300\t01.01.2000\tOld\r\n"
        "5= 000200\t01.01.2000\tJ\xC3\xBCrgen\r\n");
    for (int k : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
      after += QByteArray::number(k) + "= 000000\t\r\n";
    }
    after += "\r\n[Zeta]\r\n1=z\r\n";
    QCOMPARE(ReadAll(scoreFile), after);
    QCOMPARE(LoadBestList(scoreFile, kSection).Entries, expectedEntries);
  }

  void scoreRoundTrips() {
    const QString scoreFile = path("mrv.ini");
    const QStringList rows{FormatBestRow(1234567, "05.03.2006\tAnna"), FormatBestRow(-5, "x")};
    QCOMPARE(SaveBestList(scoreFile, kSection, FromRows(rows)), QString());
    QVERIFY(ReadAll(scoreFile).contains("\n1= 1234567\t05.03.2006\tAnna\n"));
    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.Entries.first(2),
             (QList<BestEntry>{E(1234567, "05.03.2006\tAnna"), E(-5, "x")}));
  }

  void secondGameTouchesOnlyItsFile() {
    const QByteArray firstGame = Section("Merovan", SampleValues());
    QVERIFY(WriteAll(path("mrv.ini"), firstGame));
    const QString secondFile = ScoreFilePath(folder_, QStringLiteral("hlvr.ini"));
    const BestList loaded = LoadBestList(secondFile, QStringLiteral("Halvorin"));
    QCOMPARE(loaded.Entries, Padded({}));
    QCOMPARE(SaveBestList(secondFile, QStringLiteral("Halvorin"), {E(80, "d\tn")}), QString());
    QCOMPARE(ReadAll(path("mrv.ini")), firstGame);
    QCOMPARE(QDir(folder_).entryList(QDir::Files), (QStringList{"hlvr.ini", "mrv.ini"}));
    QCOMPARE(IniFile(ReadAll(secondFile)).value("Halvorin", "1"), QStringLiteral(" 000080\td\tn"));
  }

  void badInput_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("goodRanks");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("unchanged");  // else the old file stays in front of what is added

    QRandomGenerator random(6);
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    QTest::newRow("binary garbage") << garbage << 20 << "" << false;

    QByteArray singleLine = garbage;
    singleLine.replace('\n', 'n').replace('\r', 'r');
    singleLine.prepend("[Merovan");
    QTest::newRow("one long line of garbage without line end") << singleLine << 20 << "" << false;

    // The largest file that is read.
    const QByteArray sample = Section("Merovan", SampleValues());
    QByteArray large;
    for (int i = 0; large.size() < IniFile::kMaxFileSize - sample.size() - 100; ++i) {
      large += "[Filler " + QByteArray::number(i) + "]\n1= 000001\tfiller\nkey=value\n";
    }
    large += sample;
    large += ';' + QByteArray(IniFile::kMaxFileSize - large.size() - 2, 'x') + '\n';
    QTest::newRow("a megabyte") << large << 20 << "" << true;

    QList<QByteArray> longName = SampleValues();
    longName[0] += QByteArray(IniFile::kMaxFileSize - sample.size() - 1, 'x');
    QTest::newRow("a name of nearly a megabyte")
        << Section("Merovan", longName) << 20 << "" << true;

    QTest::newRow("NUL in another section")
        << QByteArray("[Other]\nk=a\0b\n", 14) + Section("Merovan", SampleValues()) << 20 << ""
        << true;

    QByteArray noLineEnd = Section("Merovan", SampleValues());
    noLineEnd.chop(1);
    QTest::newRow("no line end at the end") << noLineEnd << 20 << "" << true;

    QTest::newRow("CR LF line ends")
        << Section("Merovan", SampleValues(), "\r\n") << 20 << "" << true;
    QTest::newRow("CR line ends") << Section("Merovan", SampleValues(), "\r") << 20 << "" << true;
    QTest::newRow("UTF-16 little-endian")
        << Utf16File(QString::fromUtf8(Section("Merovan", SampleValues(), "\r\n")), true) << 20
        << "" << true;
    QTest::newRow("UTF-16 big-endian")
        << Utf16File(QString::fromUtf8(Section("Merovan", SampleValues())), false) << 20 << ""
        << true;

    QList<QByteArray> second(kBestListSize, " 000001\tsecond copy");
    QTest::newRow("section twice")
        << Section("Merovan", SampleValues()) + Section("merovan", second) << 20 << "" << true;

    QList<QByteArray> badSeventh = SampleValues();
    badSeventh[6] = " 00x\tname";
    QTest::newRow("bad score at rank 7")
        << Section("Merovan", badSeventh) << 19 << "' 00x' ist kein gültiger Integerwert" << false;
  }
  // Whatever the file holds: a result or the error, and saving what was loaded loses no
  // entry and changes no byte that does not belong to keys 1 to 20.
  void badInput() {
    QFETCH(QByteArray, file);
    QFETCH(int, goodRanks);
    QFETCH(QString, error);
    QFETCH(bool, unchanged);
    const QString scoreFile = path("mrv.ini");
    QVERIFY(WriteAll(scoreFile, file));

    const BestList loaded = LoadBestList(scoreFile, kSection);
    QCOMPARE(loaded.Error, error);
    QCOMPARE(loaded.Entries.size(), goodRanks);
    QCOMPARE(loaded.KeptRows.size(), kBestListSize - goodRanks);
    // The section was found where the file has one.
    if (goodRanks == kBestListSize && unchanged)
      QCOMPARE(loaded.Entries[1], SampleEntries()[1]);

    QCOMPARE(SaveBestList(scoreFile, kSection, loaded.Entries, loaded.KeptRows), QString());
    const QByteArray after = ReadAll(scoreFile);
    if (unchanged) {
      QVERIFY(after == file);
    } else if (error.isEmpty()) {
      QVERIFY(after.startsWith(file));
    } else {
      // The unreadable row is written back behind the readable ones.
      QCOMPARE(IniFile(after).value(kSection, "20"), loaded.KeptRows.last());
    }
    const BestList reloaded = LoadBestList(scoreFile, kSection);
    QCOMPARE(reloaded.Error, loaded.Error);
    QCOMPARE(reloaded.Entries, loaded.Entries);
    QCOMPARE(reloaded.KeptRows, loaded.KeptRows);
  }

  // Inputs the best-list fuzzer (tests/fuzz/fuzz_bestlist.cpp) found, as one showing: the
  // file as loaded, the file as another copy of the game left it before the save (null:
  // unchanged), the score ranked at the start, the player's commands, and the rows the
  // player sees and the file's keys 1 to 20 afterwards.
  void fuzzedShowings_data() {
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QByteArray>("atSave");
    QTest::addColumn<int>("score");
    QTest::addColumn<QStringList>("commands");  // "clear best", "clear all", "rename NAME"
    QTest::addColumn<QStringList>("rowsSeen");
    QTest::addColumn<QStringList>("saved");

    // The player's "Löschen" with "Bestwert" keeps 200 and drops the new entry, so the
    // rename does nothing there. The other copy had emptied the file: there the new entry
    // is the best, stays, and takes the name.
    QStringList saved(kBestListSize, QString());
    saved[0] = " 000049\t05.03.2006\tEva";
    QTest::newRow("rename after the new entry was cleared, file emptied meanwhile")
        << QByteArray("[Merovan\n1=200\t") << QByteArray("") << 49
        << QStringList{"clear best", "rename Eva"} << QStringList{" 000200\t"} << saved;

    // A rename replaces what follows the row's last TAB: a name that holds a TAB keeps
    // what stands before it.
    QStringList seen{" 000300\t05.03.2006\tA\tC", " 000250\t05.03.2006\tx"};
    seen += QStringList(kBestListSize - 1, " 000000\t");
    QTest::newRow("rename of a name that holds a TAB")
        << QByteArray("[Merovan]\n1= 000250\t05.03.2006\tx\n") << QByteArray() << 300
        << QStringList{"rename A\tB", "rename C"} << seen << seen.first(kBestListSize);
  }
  void fuzzedShowings() {
    QFETCH(QByteArray, shown);
    QFETCH(QByteArray, atSave);
    QFETCH(int, score);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, rowsSeen);
    QFETCH(QStringList, saved);
    const QString scoreFile = path("mrv.ini");
    QVERIFY(WriteAll(scoreFile, shown));
    BestListModel model(LoadBestList(scoreFile, kSection));
    model.rankPendingScore(score, "05.03.2006", "Neu");
    for (const QString& command : commands) {
      if (command.startsWith(QLatin1String("clear ")))
        model.clear(command == QLatin1String("clear best"));
      else
        model.renameNewEntry(command.sliced(7));
    }
    QCOMPARE(Rows(model.rows()), rowsSeen);
    if (!atSave.isNull())
      QVERIFY(WriteAll(scoreFile, atSave));
    QCOMPARE(model.save(scoreFile, kSection), QString());
    const IniFile file(ReadAll(scoreFile));
    for (int k = 1; k <= kBestListSize; ++k)
      QCOMPARE(file.value(kSection, QString::number(k)), saved[k - 1]);
  }

  // A full list with an unreadable row: a new entry takes its place, every readable entry
  // stays, and the bad row's error still shows at the next load until it is gone.
  void unreadableRowMakesRoom() {
    QList<QByteArray> values = SampleValues();
    values[4] = "five\tbad";
    const QString scoreFile = path("mrv.ini");
    QVERIFY(WriteAll(scoreFile, Section("Merovan", values)));

    const BestList loaded = LoadBestList(scoreFile, kSection);
    QCOMPARE(loaded.Entries, SampleEntriesWithout(4));
    QCOMPARE(loaded.KeptRows, QStringList{"five\tbad"});

    BestListModel model(loaded);
    QCOMPARE(model.rankPendingScore(1950, "07.07.2007", "New"), 1);
    QCOMPARE(model.save(scoreFile, kSection), QString());

    const BestList saved = LoadBestList(scoreFile, kSection);
    QVERIFY(saved.ok());
    QList<BestEntry> expected = SampleEntriesWithout(4);
    expected.insert(1, E(1950, "07.07.2007\tNew"));
    QCOMPARE(saved.Entries, expected);
  }

  void saveFailures_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("reported");  // the load says that the file cannot be read
    QTest::newRow("folder missing") << "missing/mrv.ini"
                                    << "" << false;
    QTest::newRow("score file is a folder") << "mrv.ini"
                                            << "dir" << true;
    QTest::newRow("folder is a file") << "notdir/mrv.ini"
                                      << "file" << false;
    // Other lines fill the file so that the list's 20 keys would take it past what a
    // load reads.
    QTest::newRow("the list would not fit") << "mrv.ini"
                                            << "nearly full" << false;
  }
  void saveFailures() {
    QFETCH(QString, relative);
    QFETCH(QString, setup);
    QFETCH(bool, reported);
    if (setup == QLatin1String("dir"))
      QVERIFY(QDir().mkdir(path("mrv.ini")));
    if (setup == QLatin1String("file"))
      QVERIFY(WriteAll(path("notdir"), "data"));
    const QByteArray nearlyFull = "[Other]\n;" + QByteArray(IniFile::kMaxFileSize - 50, 'x') + '\n';
    if (setup == QLatin1String("nearly full"))
      QVERIFY(WriteAll(path("mrv.ini"), nearlyFull));
    const QString scoreFile = path(relative);

    // No file there reads as an empty list; a folder in its place is reported.
    const BestList loaded = LoadBestList(scoreFile, kSection);
    QCOMPARE(loaded.Error, reported ? scoreFile + " kann nicht gelesen werden" : QString());
    QCOMPARE(loaded.Entries, Padded({}));

    QCOMPARE(SaveBestList(scoreFile, kSection, {E(10, "x")}),
             "In " + scoreFile + " kann nicht geschrieben werden");
    QCOMPARE(QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             setup.isEmpty() ? QStringList() : QStringList{relative.section(u'/', 0, 0)});
    if (setup == QLatin1String("dir"))
      QVERIFY(QDir(path("mrv.ini")).isEmpty());
    if (setup == QLatin1String("file"))
      QCOMPARE(ReadAll(path("notdir")), QByteArray("data"));
    if (setup == QLatin1String("nearly full"))
      QVERIFY(ReadAll(path("mrv.ini")) == nearlyFull);
  }

  // A name or date is cut to 100 code units, at the end of a whole character.
  void limitedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString hundred(100, u'a');
    const QString card = QStringLiteral("\U0001F0A1");            // two code units
    const QString accented = QStringLiteral("e\u0301");           // e and a combining accent
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");  // one cluster of four units
    QTest::newRow("short") << "Anna"
                           << "Anna";
    QTest::newRow("exactly 100") << hundred << hundred;
    QTest::newRow("ASCII, 32,767 long") << QString(32767, u'x') << QString(100, u'x');
    QTest::newRow("a surrogate pair across the limit")
        << "a" + card.repeated(60) << "a" + card.repeated(49);
    QTest::newRow("an accent across the limit")
        << QString(99, u'b') + accented + "c" << QString(99, u'b');
    QTest::newRow("a flag across the limit")
        << QString(98, u'b') + flag.repeated(3) << QString(98, u'b');
    QTest::newRow("one cluster longer than the limit: cut between code points")
        << "a" + QString(150, QChar(0x0301)) << "a" + QString(99, QChar(0x0301));
    QTest::newRow("one cluster of pairs longer than the limit: no half pair")
        << QString(98, QChar(0x0301)).prepend(u'a') + QStringLiteral("\U000E0100").repeated(10)
        << QString(98, QChar(0x0301)).prepend(u'a');
  }
  void limitedText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LimitedText(text), expected);
  }

  // Sixteen games in a row, each with a name of 32,767 characters of another kind: every
  // save is read back with every entry, each name cut cleanly, and the file stays small.
  void longNamesThroughSixteenSaves() {
    const QString scoreFile = path("mrv.ini");
    const QStringList pieces{QStringLiteral("x"), QStringLiteral("\U0001F0A1"),
                             QStringLiteral("e\u0301"), QStringLiteral("\u00FC"),
                             QStringLiteral("\U0001F1E9\U0001F1EA")};
    QList<BestEntry> expected;
    for (int game = 1; game <= 16; ++game) {
      const QString piece = pieces[game % pieces.size()];
      QString name = QString::number(game) + piece.repeated(32767 / piece.size());
      name.truncate(32767);
      BestListModel model(LoadBestList(scoreFile, kSection));
      QVERIFY(model.rankPendingScore(1000 - game, "05.03.2006", name) >= 0);
      QCOMPARE(model.save(scoreFile, kSection), QString());
      expected.append({1000 - game, "05.03.2006", LimitedText(name)});

      const BestList loaded = LoadBestList(scoreFile, kSection);
      QCOMPARE(loaded.Error, QString());
      QCOMPARE(loaded.Entries.first(game), expected);
      QVERIFY(QFileInfo(scoreFile).size() < IniFile::kMaxFileSize / 32);
    }
    for (const BestEntry& entry : expected) {
      const QString name = entry.Name.value_or(QString());
      QVERIFY(name.size() <= kMaxEntryFieldLength && name.size() > 90);
      QVERIFY(!name.back().isHighSurrogate());
    }
  }

#ifndef _WIN32
  // Tests run as root, where a read-only folder does not stop a write. A file size limit
  // does: the new file's write fails part way, like a full disk. Without the program's
  // start-up call the system would end the program there (SIGXFSZ); the limit and the
  // signal's handling are the child's own.
  void saveOverFileSizeLimitKeepsOldFile() {
    const QString scoreFile = path("mrv.ini");
    const QByteArray old = Section("Merovan", SampleValues());
    QVERIFY(WriteAll(scoreFile, old));
    QStringList rows;
    for (int k = 1; k <= kBestListSize; ++k)
      rows.append(FormatBestRow(5000 - k, "new\tentry"));

    const ChildOutcome outcome = RunInChild([&] {
      IgnoreFileSizeSignal();
      rlimit small{};
      getrlimit(RLIMIT_FSIZE, &small);
      small.rlim_cur = 64;
      if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        return QByteArray("setrlimit failed");
      return SaveBestList(scoreFile, kSection, FromRows(rows)).toUtf8();
    });
    QCOMPARE(outcome.signal, 0);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(QString::fromUtf8(outcome.output),
             "In " + scoreFile + " kann nicht geschrieben werden");
    QVERIFY(ReadAll(scoreFile) == old);
    QCOMPARE(QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"mrv.ini"});
    QCOMPARE(LoadBestList(scoreFile, kSection).Entries, SampleEntries());
  }

  // Whatever sits at the score file's place and is not a regular file of at most a
  // megabyte: the load says so at once and gives no entries, and the save refuses and
  // leaves it alone.
  void oddFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("loadError");  // after the path
    const QString unreadable = QStringLiteral(" kann nicht gelesen werden");
    const QString tooLarge = QStringLiteral(" ist zu groß (über 1 MB) und wird nicht gelesen");
    QTest::newRow("FIFO") << "fifo" << unreadable;
    QTest::newRow("link to /dev/zero") << "zero" << unreadable;
    QTest::newRow("3 GiB (sparse)") << "huge" << tooLarge;
    QTest::newRow("one byte over a megabyte") << "over" << tooLarge;
    // Its reads fail before the limit is reached.
    QTest::newRow("regular file larger than it says") << "pagemap" << unreadable;
  }
  void oddFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, loadError);
    const QString scoreFile = path("mrv.ini");
    const QByteArray native = QFile::encodeName(scoreFile);
    qint64 size = -1;
    if (kind == QLatin1String("fifo")) {
      QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
      QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    } else if (kind == QLatin1String("pagemap")) {
      // Says it is empty and holds an entry for every page of the reader's address space.
      if (!QFileInfo(QStringLiteral("/proc/self/pagemap")).isReadable())
        QSKIP("no /proc/self/pagemap here");
      QCOMPARE(::symlink("/proc/self/pagemap", native.constData()), 0);
    } else {
      size = kind == QLatin1String("huge") ? qint64(3) << 30 : IniFile::kMaxFileSize + 1;
      QFile file(scoreFile);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.write(Section("Merovan", SampleValues())) > 0);
      QVERIFY(file.resize(size));
    }

    const ChildOutcome outcome = RunInChild([&] {
      const BestList loaded = LoadBestList(scoreFile, kSection);
      const bool empty = loaded.Entries == Padded({}) && loaded.KeptRows.isEmpty();
      const QString error = SaveBestList(scoreFile, kSection, {E(10, "x")});
      return (loaded.Error + (empty ? "\nno entries\n" : "\nentries\n") + error).toUtf8();
    });
    QCOMPARE(outcome.signal, 0);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(QString::fromUtf8(outcome.output), scoreFile + loadError + "\nno entries\nIn " +
                                                    scoreFile + " kann nicht geschrieben werden");

    const QFileInfo after(scoreFile);
    QCOMPARE(QDir(folder_).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"mrv.ini"});
    if (kind == QLatin1String("fifo")) {
      struct stat info = {};
      QCOMPARE(::lstat(native.constData(), &info), 0);
      QVERIFY(S_ISFIFO(info.st_mode));
    } else if (size < 0) {
      QVERIFY(after.isSymLink());
    } else {
      QCOMPARE(after.size(), size);
    }
  }
#endif

  // A file's line ends and encoding carry over to the lines that a save adds.
  void writtenLinesTakeFileStyle_data() {
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<int>("utf16");  // 0: no, 1: little-endian, 2: big-endian
    QTest::newRow("CR") << "\r" << 0;
    QTest::newRow("UTF-16 little-endian, CR LF") << "\r\n" << 1;
    QTest::newRow("UTF-16 big-endian, LF") << "\n" << 2;
    QTest::newRow("UTF-16 little-endian, CR") << "\r" << 1;
  }
  void writtenLinesTakeFileStyle() {
    QFETCH(QString, lineEnd);
    QFETCH(int, utf16);
    const auto encoded = [&](const QString& text) {
      return utf16 == 0 ? text.toUtf8() : Utf16File(text, utf16 == 1);
    };
    const QString before = "; J\u00FCrgen's" + lineEnd + "[Merovan]" + lineEnd +
                           "1= 000300\t01.01.2000\tJ\u00FCrgen" + lineEnd + "[Other]" + lineEnd +
                           "1=x" + lineEnd;
    const QString scoreFile = path("mrv.ini");
    QVERIFY(WriteAll(scoreFile, encoded(before)));

    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.Entries, Padded({E(300, "01.01.2000\tJ\u00FCrgen")}));
    BestListModel model(loaded);
    QCOMPARE(model.rankPendingScore(500, "02.02.2002", "\u00C9mile \U0001F0A1"), 0);
    QCOMPARE(model.save(scoreFile, kSection), QString());

    QString after = "; J\u00FCrgen's" + lineEnd + "[Merovan]" + lineEnd +
                    "1= 000500\t02.02.2002\t\u00C9mile \U0001F0A1" + lineEnd;
    after += "2= 000300\t01.01.2000\tJ\u00FCrgen" + lineEnd;
    for (int k = 3; k <= kBestListSize; ++k)
      after += QString::number(k) + "= 000000\t" + lineEnd;
    after += "[Other]" + lineEnd + "1=x" + lineEnd;
    QCOMPARE(ReadAll(scoreFile), encoded(after));
    QCOMPARE(LoadBestList(scoreFile, kSection).Entries.first(2),
             (QList<BestEntry>{E(500, "02.02.2002\t\u00C9mile \U0001F0A1"),
                               E(300, "01.01.2000\tJ\u00FCrgen")}));
  }

  void nameCannotAddKeysOrSections() {
    const QString scoreFile = path("mrv.ini");
    const QString forged = QStringLiteral("01.01.2000\tEve\r\n21=forged\n[Halvorin]\n1= 999999\tx");
    const QString withNul = Text(u"01.01.2000\tBob\0[Zeta]");
    QCOMPARE(SaveBestList(scoreFile, kSection, {E(300, forged), E(100, withNul)}), QString());

    const QByteArray bytes = ReadAll(scoreFile);
    QCOMPARE(bytes.count('\n'), 21);  // the section line and keys 1 to 20
    QVERIFY(!bytes.contains('\0'));
    const IniFile saved(bytes);
    QCOMPARE(saved.value(kSection, "21"), QString());
    QCOMPARE(saved.value("Halvorin", "1"), QString());
    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.Entries[0], (E(300, "01.01.2000\tEve  21=forged [Halvorin] 1= 999999\tx")));
    QCOMPARE(loaded.Entries[1], (E(100, "01.01.2000\tBob [Zeta]")));
  }
};

QTEST_APPLESS_MAIN(ScoreFileTest)
#include "tst_scorefile.moc"
