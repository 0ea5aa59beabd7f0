// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QtTest>
#include <climits>
#include <memory>

#include "BestListModel.h"
#include "DataFolder.h"
#include "IniFile.h"
#include "ScoreFile.h"

#ifndef _WIN32
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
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

#ifndef _WIN32
// Where the first game's list goes for a user whose $HOME is not set: under the home
// folder that the user database names.
QString UserDatabaseScorePath() {
  const passwd* entry = getpwuid(getuid());
  if (!entry)
    return QStringLiteral("mrv.ini");
  QString home = QFile::decodeName(entry->pw_dir);
  if (!home.endsWith(u'/'))
    home += u'/';
  return home + QStringLiteral(".local/share/Halvorin/mrv.ini");
}
#endif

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

QList<BestEntry> SampleEntries() {
  QList<BestEntry> entries;
  for (int k = 1; k <= kBestListSize; ++k) {
    const QString value = QString::fromUtf8(SampleValue(k));
    entries.append(BestEntry{(21 - k) * 100, value.mid(value.indexOf(u'\t') + 1)});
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
    rows.append(FormatBestRow(entry.Score, entry.Text));
  return rows;
}

QStringList Decoded(const QList<QByteArray>& values) {
  QStringList texts;
  for (const QByteArray& value : values)
    texts.append(QString::fromUtf8(value));
  return texts;
}

}  // namespace

namespace QTest {
template <>
char* toString(const BestEntry& entry) {
  return qstrdup(QStringLiteral("(%1, \"%2\")").arg(entry.Score).arg(entry.Text).toUtf8());
}
}  // namespace QTest

class ScoreFileTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  QString folder_;  // the temporary folder with its trailing separator
  QByteArray savedHome_;
  QByteArray savedDataHome_;
  bool hadHome_ = false;
  bool hadDataHome_ = false;

  QString path(const QString& name) const { return folder_ + name; }

 private slots:
  void initTestCase() {
    hadHome_ = qEnvironmentVariableIsSet("HOME");
    hadDataHome_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    savedHome_ = qgetenv("HOME");
    savedDataHome_ = qgetenv("XDG_DATA_HOME");
  }
  void cleanupTestCase() {
    hadHome_ ? qputenv("HOME", savedHome_) : qunsetenv("HOME");
    hadDataHome_ ? qputenv("XDG_DATA_HOME", savedDataHome_) : qunsetenv("XDG_DATA_HOME");
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = dir_->path() + u'/';
  }

  void dataFolderUnder_data() {
    QTest::addColumn<QString>("appData");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Linux") << "/home/a/.local/share" << QChar(u'/')
                           << "/home/a/.local/share/Halvorin/";
    QTest::newRow("Linux, ends in separator") << "/data/" << QChar(u'/') << "/data/Halvorin/";
    QTest::newRow("Windows") << "C:\\Users\\A\\AppData\\Roaming" << QChar(u'\\')
                             << "C:\\Users\\A\\AppData\\Roaming\\Halvorin\\";
    QTest::newRow("Windows, ends in separator") << "C:\\" << QChar(u'\\') << "C:\\Halvorin\\";
    QTest::newRow("no application-data path") << "" << QChar(u'/') << "";
  }
  void dataFolderUnder() {
    QFETCH(QString, appData);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(DataFolderUnder(appData, separator), expected);
  }

#ifndef _WIN32
  void getDataFolder_data() {
    // A null value stands for a variable that is not set.
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("scoreFilePath");
    QTest::newRow("XDG data home")
        << QByteArray("/x/data") << QByteArray("/home/a") << "/x/data/Halvorin/mrv.ini";
    QTest::newRow("XDG data home ends in separator")
        << QByteArray("/x/data/") << QByteArray("/home/a") << "/x/data/Halvorin/mrv.ini";
    QTest::newRow("default under home")
        << QByteArray() << QByteArray("/home/a") << "/home/a/.local/share/Halvorin/mrv.ini";
    QTest::newRow("empty XDG data home, home ends in separator")
        << QByteArray("") << QByteArray("/home/a/") << "/home/a/.local/share/Halvorin/mrv.ini";
    QTest::newRow("relative XDG data home is ignored")
        << QByteArray("rel/data") << QByteArray("/home/a")
        << "/home/a/.local/share/Halvorin/mrv.ini";
    QTest::newRow("no home: the user database's")
        << QByteArray() << QByteArray() << UserDatabaseScorePath();
    QTest::newRow("empty home: the user database's")
        << QByteArray() << QByteArray("") << UserDatabaseScorePath();
  }
  void getDataFolder() {
    QFETCH(QByteArray, dataHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, scoreFilePath);
    dataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", dataHome);
    home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home);
    const QString folder = GetDataFolder();
    QCOMPARE(ScoreFilePath(folder, QStringLiteral("mrv.ini")), scoreFilePath);
    QCOMPARE(folder.isEmpty(), scoreFilePath == QLatin1String("mrv.ini"));
  }
#endif

  void ensureDataFolder_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("existing");  // "dir", "file" or nothing
    QTest::addColumn<bool>("isDirAfter");
    QTest::newRow("existing folder") << "Halvorin/"
                                     << "dir" << true;
    QTest::newRow("missing folder, parent exists") << "Halvorin/"
                                                   << "" << true;
    QTest::newRow("parent missing") << "parent/Halvorin/"
                                    << "" << false;
    QTest::newRow("a file in the way") << "Halvorin"
                                       << "file" << false;
  }
  void ensureDataFolder() {
    QFETCH(QString, relative);
    QFETCH(QString, existing);
    QFETCH(bool, isDirAfter);
    const QString target = path(relative);
    if (existing == QLatin1String("dir")) {
      QVERIFY(QDir().mkdir(target));
      QVERIFY(WriteAll(target + "mrv.ini", "[Merovan]\n"));
    } else if (existing == QLatin1String("file")) {
      QVERIFY(WriteAll(target, "data"));
    }
    EnsureDataFolder(target);
    QCOMPARE(QFileInfo(target).isDir(), isDirAfter);
    if (existing == QLatin1String("dir"))
      QCOMPARE(ReadAll(target + "mrv.ini"), QByteArray("[Merovan]\n"));
    if (existing == QLatin1String("file"))
      QCOMPARE(ReadAll(target), QByteArray("data"));
    if (relative.startsWith(QLatin1String("parent/")))
      QVERIFY(!QFileInfo::exists(path("parent")));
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
        << Padded({{250, "05.03.2006\tAnna"}}) << "" << QStringList();
    QTest::newRow("no TAB: empty entries") << Section("Merovan", {"Anna", " 000000", " 000300\tx"})
                                           << Padded({{}, {}, {300, "x"}}) << "" << QStringList();
    QTest::newRow("several TABs belong to the text")
        << Section("Merovan", {" 000123\tx\ty\tz"}) << Padded({{123, "x\ty\tz"}}) << ""
        << QStringList();
    QTest::newRow("Windows-1252 name")
        << Section("Merovan", {" 000100\t01.01.2000\tJ\xFCrgen"})
        << Padded({{100, QStringLiteral("01.01.2000\tJürgen")}}) << "" << QStringList();
    QTest::newRow("section name in other case")
        << Section("MEROVAN", {" 000007\tx"}) << Padded({{7, "x"}}) << "" << QStringList();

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
    QCOMPARE(SaveBestList(scoreFile, kSection, rows, keptRows), QString());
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
    QList<BestEntry> expectedEntries = Padded({{300, "01.01.2000\tOld"}});
    expectedEntries[4] = {200, QStringLiteral("01.01.2000\tJürgen")};
    QCOMPARE(loaded.Entries, expectedEntries);

    QCOMPARE(SaveBestList(scoreFile, kSection, Rows(loaded.Entries)), QString());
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
    QCOMPARE(SaveBestList(scoreFile, kSection, rows), QString());
    QVERIFY(ReadAll(scoreFile).contains("\n1= 1234567\t05.03.2006\tAnna\n"));
    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.Entries.first(2), (QList<BestEntry>{{1234567, "05.03.2006\tAnna"}, {-5, "x"}}));
  }

  void secondGameTouchesOnlyItsFile() {
    const QByteArray firstGame = Section("Merovan", SampleValues());
    QVERIFY(WriteAll(path("mrv.ini"), firstGame));
    const QString secondFile = ScoreFilePath(folder_, QStringLiteral("hlvr.ini"));
    const BestList loaded = LoadBestList(secondFile, QStringLiteral("Halvorin"));
    QCOMPARE(loaded.Entries, Padded({}));
    QCOMPARE(SaveBestList(secondFile, QStringLiteral("Halvorin"), {FormatBestRow(80, "d\tn")}),
             QString());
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

    QByteArray large;
    for (int i = 0; large.size() < 4 * 1024 * 1024; ++i) {
      large += "[Filler " + QByteArray::number(i) + "]\n1= 000001\tfiller\nkey=value\n";
    }
    large += Section("Merovan", SampleValues());
    QTest::newRow("several megabytes") << large << 20 << "" << true;

    QList<QByteArray> longName = SampleValues();
    longName[0] += QByteArray(1024 * 1024, 'x');
    QTest::newRow("a name of a megabyte") << Section("Merovan", longName) << 20 << "" << true;

    QTest::newRow("NUL in another section")
        << QByteArray("[Other]\nk=a\0b\n", 14) + Section("Merovan", SampleValues()) << 20 << ""
        << true;

    QByteArray noLineEnd = Section("Merovan", SampleValues());
    noLineEnd.chop(1);
    QTest::newRow("no line end at the end") << noLineEnd << 20 << "" << true;

    QTest::newRow("CR LF line ends")
        << Section("Merovan", SampleValues(), "\r\n") << 20 << "" << true;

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

    QCOMPARE(SaveBestList(scoreFile, kSection, Rows(loaded.Entries), loaded.KeptRows), QString());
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
    QCOMPARE(model.rankPendingScore(1950, "07.07.2007\tNew"), 1);
    QCOMPARE(model.save(scoreFile, kSection), QString());

    const BestList saved = LoadBestList(scoreFile, kSection);
    QVERIFY(saved.ok());
    QList<BestEntry> expected = SampleEntriesWithout(4);
    expected.insert(1, {1950, "07.07.2007\tNew"});
    QCOMPARE(saved.Entries, expected);
  }

  void saveFailures_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("setup");
    QTest::newRow("folder missing") << "missing/mrv.ini"
                                    << "";
    QTest::newRow("score file is a folder") << "mrv.ini"
                                            << "dir";
    QTest::newRow("folder is a file") << "notdir/mrv.ini"
                                      << "file";
  }
  void saveFailures() {
    QFETCH(QString, relative);
    QFETCH(QString, setup);
    if (setup == QLatin1String("dir"))
      QVERIFY(QDir().mkdir(path("mrv.ini")));
    if (setup == QLatin1String("file"))
      QVERIFY(WriteAll(path("notdir"), "data"));
    const QString scoreFile = path(relative);

    // Nothing readable there: the load gives an empty list, as for a missing file.
    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.Entries, Padded({}));

    QCOMPARE(SaveBestList(scoreFile, kSection, {FormatBestRow(10, "x")}),
             "In " + scoreFile + " kann nicht geschrieben werden");
    QCOMPARE(QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             setup.isEmpty() ? QStringList() : QStringList{relative.section(u'/', 0, 0)});
    if (setup == QLatin1String("dir"))
      QVERIFY(QDir(path("mrv.ini")).isEmpty());
    if (setup == QLatin1String("file"))
      QCOMPARE(ReadAll(path("notdir")), QByteArray("data"));
  }

#ifndef _WIN32
  // Tests run as root, where a read-only folder does not stop a write. A file size limit
  // does: the new file's write fails part way, like a full disk.
  void failedWriteKeepsOldFile() {
    const QString scoreFile = path("mrv.ini");
    const QByteArray old = Section("Merovan", SampleValues());
    QVERIFY(WriteAll(scoreFile, old));
    QStringList rows;
    for (int k = 1; k <= kBestListSize; ++k)
      rows.append(FormatBestRow(5000 - k, "new\tentry"));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = SaveBestList(scoreFile, kSection, rows);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(error, "In " + scoreFile + " kann nicht geschrieben werden");
    QVERIFY(ReadAll(scoreFile) == old);
    QCOMPARE(QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"mrv.ini"});
    QCOMPARE(LoadBestList(scoreFile, kSection).Entries, SampleEntries());
  }
#endif

  void nameCannotAddKeysOrSections() {
    const QString scoreFile = path("mrv.ini");
    const QString forged = QStringLiteral("01.01.2000\tEve\r\n21=forged\n[Halvorin]\n1= 999999\tx");
    const QString withNul = Text(u"01.01.2000\tBob\0[Zeta]");
    QCOMPARE(SaveBestList(scoreFile, kSection,
                          {FormatBestRow(300, forged), FormatBestRow(100, withNul)}),
             QString());

    const QByteArray bytes = ReadAll(scoreFile);
    QCOMPARE(bytes.count('\n'), 21);  // the section line and keys 1 to 20
    QVERIFY(!bytes.contains('\0'));
    const IniFile saved(bytes);
    QCOMPARE(saved.value(kSection, "21"), QString());
    QCOMPARE(saved.value("Halvorin", "1"), QString());
    const BestList loaded = LoadBestList(scoreFile, kSection);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.Entries[0],
             (BestEntry{300, "01.01.2000\tEve  21=forged [Halvorin] 1= 999999\tx"}));
    QCOMPARE(loaded.Entries[1], (BestEntry{100, "01.01.2000\tBob [Zeta]"}));
  }
};

QTEST_APPLESS_MAIN(ScoreFileTest)
#include "tst_scorefile.moc"
