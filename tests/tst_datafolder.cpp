// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// Where the data folder lies and how it is made: the rules for its path, the folder on a
// fresh account as the main window's first showing makes it, and the best list when
// there is no folder at all.
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "BestListDialog.h"
#include "DataFolder.h"
#include "FakeRandom.h"
#include "MainWindow.h"
#include "ScoreFile.h"
#include "TriangleTable.h"

#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString Title = QStringLiteral("Merovan");

// A folder's permission bits, -1 when it is not a folder.
int FolderMode(const QString& path) {
#ifdef _WIN32
  return QFileInfo(path).isDir() ? 0 : -1;
#else
  struct stat info = {};
  if (stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return -1;
  return int(info.st_mode & 07777);
#endif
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

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets an environment variable for one test, or unsets it for a null value.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    value.isNull() ? qunsetenv(name) : qputenv(name, value);
  }
  ~ScopedVariable() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace

class DataFolderTest : public QObject {
  Q_OBJECT

 private slots:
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
    ScopedVariable dataHomeVariable("XDG_DATA_HOME", dataHome);
    ScopedVariable homeVariable("HOME", home);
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
    QTemporaryDir dir;
    const auto path = [&](const QString& name) { return dir.path() + u'/' + name; };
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

  // Missing levels of the data home are made readable only by their owner, as the XDG
  // rules ask; what exists keeps its mode. The game's own folder is then made in it, and
  // the first best list can be saved there.
  void freshAccount_data() {
    QTest::addColumn<QString>("dataHome");      // below the temporary home; empty: not set
    QTest::addColumn<QStringList>("existing");  // made beforehand with mode 0755
    QTest::addColumn<QStringList>("made");      // expected new, with mode 0700
    QTest::addColumn<QString>("folder");        // the game's folder, below the home
    QTest::newRow("home without .local")
        << "" << QStringList{} << QStringList{".local", ".local/share"} << ".local/share/Halvorin";
    QTest::newRow(".local without share")
        << "" << QStringList{".local"} << QStringList{".local/share"} << ".local/share/Halvorin";
    QTest::newRow("data home there")
        << "" << QStringList{".local", ".local/share"} << QStringList{} << ".local/share/Halvorin";
    QTest::newRow("missing XDG data home")
        << "xdg/data" << QStringList{} << QStringList{"xdg", "xdg/data"} << "xdg/data/Halvorin";
  }
  void freshAccount() {
    QFETCH(QString, dataHome);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, made);
    QFETCH(QString, folder);
#ifdef _WIN32
    QSKIP("Windows keeps the application-data folder itself");
#endif
    QTemporaryDir home;
    const auto at = [&](const QString& relative) { return home.filePath(relative); };
    for (const QString& relative : existing) {
      QVERIFY(QDir().mkdir(at(relative)));
      QVERIFY(QFile::setPermissions(
          at(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    }
    ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    ScopedVariable dataHomeVariable(
        "XDG_DATA_HOME", dataHome.isEmpty() ? QByteArray() : QFile::encodeName(at(dataHome)));

    ScriptedRandom random;
    MainWindow window(TriangleGame(), &random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.dataFolder(), at(folder) + u'/');
    QVERIFY(QFileInfo(at(folder)).isDir());
    for (const QString& relative : made)
      QCOMPARE(FolderMode(at(relative)), 0700);
    for (const QString& relative : existing)
      QCOMPARE(FolderMode(at(relative)), 0755);
    const QString path = ScoreFilePath(window.dataFolder(), QStringLiteral("mrv.ini"));
    QCOMPARE(SaveBestList(path, Title, {BestEntry{250, "05.03.2006", "Anna"}}), QString());
    QCOMPARE(LoadBestList(path, Title).Entries.first().Score, 250);
  }

  // Without any data folder the list lives in memory: the file of that name in the folder
  // the game was started from is neither read nor written, and the save says so.
  void noDataFolder() {
    QTemporaryDir startFolder;
    const QString stray = startFolder.filePath(QStringLiteral("mrv.ini"));
    QVERIFY(SaveBestList(stray, Title, {BestEntry{900, "01.02.2026", "Bo"}}).isEmpty());
    QFile file(stray);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startFolder.path()));

    BestListDialog dialog({Title, Title, ScoreFilePath(QString(), QStringLiteral("mrv.ini")),
                           QStringLiteral("Anna"), 250});
    QStringList errors;
    dialog.reportError = [&](const QString& text) { errors << text; };
    dialog.show();
    const QList<BestEntry> rows = dialog.model().rows();
    dialog.saveAndClose();
    QVERIFY(QDir::setCurrent(previous));

    QCOMPARE(rows.size(), 21);
    QCOMPARE(rows.first().Score, 250);
    QCOMPARE(rows.at(1), BestEntry{});
    QCOMPARE(errors, QStringList{"In mrv.ini kann nicht geschrieben werden"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(startFolder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"mrv.ini"});
  }
};

QTEST_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
