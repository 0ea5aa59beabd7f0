// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The data folder on a fresh account, as the main window's first showing makes it, and
// the best list when there is no folder at all.
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "BestListDialog.h"
#include "FakeRandom.h"
#include "MainWindow.h"
#include "ScoreFile.h"
#include "TriangleTable.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

const QString Title = QStringLiteral("Merovan");

// A folder's permission bits, -1 when it is not a folder.
int FolderMode(const QString& path) {
#ifdef _WIN32
  return QFileInfo(path).isDir() ? 0 : -1;
#else
  struct stat info {};
  if (stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return -1;
  return int(info.st_mode & 07777);
#endif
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
    MainWindow form(TriangleSettings(), &random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.DataFolder, at(folder) + u'/');
    QVERIFY(QFileInfo(at(folder)).isDir());
    for (const QString& relative : made)
      QCOMPARE(FolderMode(at(relative)), 0700);
    for (const QString& relative : existing)
      QCOMPARE(FolderMode(at(relative)), 0755);
    const QString path = ScoreFilePath(form.DataFolder, QStringLiteral("mrv.ini"));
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

    QString name = QStringLiteral("Anna");
    std::int32_t pending = 250;
    BestListDialog dialog(
        {Title, ScoreFilePath(QString(), QStringLiteral("mrv.ini")), name, pending});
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
