// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QAccessible>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "BestListDialog.h"
#include "FakeRandom.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "ScoreFile.h"
#include "TimeFormat.h"
#include "TriangleTable.h"

namespace {

const QString Title = QStringLiteral("Merovan");

QString Row(int score, const QString& name = {}) {
  return FormatBestRow(score, name.isEmpty() && score == 0 ? QString() : "01.02.2026\t" + name);
}

QList<BestEntry> Entries(const QStringList& rows) {
  QList<BestEntry> entries;
  for (const QString& row : rows)
    entries << ParseBestRow(row).value();
  return entries;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A score file with the given rows and a dialog over it.
struct Fixture {
  QTemporaryDir dir;
  QString path = dir.filePath("mrv.ini");
  QString playerName = QStringLiteral("Anna");
  std::unique_ptr<BestListDialog> dialog;
  QStringList errors;
  int confirmations = 0;
  bool answer = true;

  // Checked by each test: a fixture cannot stop one.
  bool stored = true;

  explicit Fixture(const QStringList& rows = {}) {
    if (!rows.isEmpty())
      stored = SaveBestList(path, Title, Entries(rows)).isEmpty();
  }
  [[nodiscard]] bool writeRaw(const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
  }
  BestListDialog& open(std::int32_t score = 0) {
    dialog =
        std::make_unique<BestListDialog>(BestListContext{Title, Title, path, playerName, score});
    dialog->reportError = [this](const QString& text) { errors << text; };
    dialog->confirmDelete = [this] {
      ++confirmations;
      return answer;
    };
    dialog->show();
    return *dialog;
  }
  QListWidget* list() const { return dialog->findChild<QListWidget*>("rowList"); }
  QStringList savedRows() const {
    QStringList rows;
    for (const BestEntry& e : LoadBestList(path, Title).Entries)
      rows << FormatBestRow(e);
    return rows;
  }
  template <class T>
  T* child(const char* name) const {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
};

QString Today() {
  return FormatListDate(QDate::currentDate());
}

QStringList EmptyRows(int n) {
  QStringList rows;
  for (int i = 0; i < n; ++i)
    rows << FormatBestRow(0, {});
  return rows;
}

}  // namespace

class BestListTest : public QObject {
  Q_OBJECT

 private slots:
  void layout() {
    Fixture f;
    BestListDialog& d = f.open();
    QCOMPARE(d.windowTitle(), QStringLiteral("Bestenliste"));
    QCOMPARE(d.size(), QSize(451, 441));
    QVERIFY(d.windowFlags() & Qt::Tool);
    QCOMPARE(f.child<QLabel>("titleLabel")->text(), Title);
    QCOMPARE(f.child<QPushButton>("deleteButton")->text(), QStringLiteral("Löschen"));
    QCOMPARE(f.child<QPushButton>("closeButton")->text(), QStringLiteral("Schließen"));
    QCOMPARE(f.child<QPushButton>("applyNameButton")->text(),
             QStringLiteral("Spielername übernehmen"));
    QCOMPARE(f.child<QCheckBox>("keepBestCheck")->text(), QStringLiteral("Bestwert"));
    QVERIFY(f.child<QCheckBox>("keepBestCheck")->isChecked());
    QCOMPARE(f.child<QLabel>("nameLabel")->text(), QStringLiteral("Spielername"));
    QCOMPARE(f.list()->geometry(), QRect(30, 26, 421, 336));
    // Rows on the rank strip's 16-pixel pitch: row 20 stands beside rank 20.
    for (int row : {0, 1, 19}) {
      const QRect r = f.list()->visualItemRect(f.list()->item(row));
      QCOMPARE(r.top(), 16 * row);
      QCOMPARE(r.height(), 16);
    }
    QCOMPARE(d.focusWidget(), f.child<QWidget>("buttonBar"));
  }

  void tabOrder() {
    Fixture f;
    f.open();
    QWidget* w = f.child<QWidget>("closeButton");
    QStringList order;
    for (int n = 0; n < 8; ++n) {
      order << w->objectName();
      do
        w = w->nextInFocusChain();
      while (w->focusPolicy() == Qt::NoFocus || w->focusPolicy() == Qt::ClickFocus ||
             !w->isVisible());
    }
    QCOMPARE(order, (QStringList{"closeButton", "deleteButton", "applyNameButton", "rankStrip",
                                 "rowList", "nameEdit", "keepBestCheck", "closeButton"}));
  }

  void openedWithoutScore() {
    Fixture f({Row(500, "Bo"), Row(300, "Cy")});
    QVERIFY(f.stored);
    f.open();
    QCOMPARE(f.list()->count(), 20);
    QCOMPARE(f.list()->item(0)->text(), Row(500, "Bo"));
    QCOMPARE(f.list()->item(5)->text(), QStringLiteral(" 000000\t"));
    QVERIFY(f.list()->selectedItems().isEmpty());
    QCOMPARE(f.dialog->model().newEntryIndex(), -1);
    QCOMPARE(f.child<QLineEdit>("nameEdit")->text(), QStringLiteral("Anna"));
    f.child<QLineEdit>("nameEdit")->setText("Ben");
    f.dialog->applyPlayerName();
    QCOMPARE(f.dialog->playerName(), QStringLiteral("Ben"));
    QCOMPARE(f.list()->item(0)->text(), Row(500, "Bo"));
  }

  void ranking_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("row");  // -1: not placed
    // Where a score ranks is the model's; the dialog shows and selects what it placed.
    QTest::newRow("placed") << 300 << 1;
    QTest::newRow("not placed") << -40 << -1;
  }
  void ranking() {
    QFETCH(int, score);
    QFETCH(int, row);
    Fixture f({Row(500, "Bo"), Row(300, "Cy"), Row(200, "Di")});
    QVERIFY(f.stored);
    f.open(score);
    QCOMPARE(f.dialog->model().newEntryIndex(), row);
    QCOMPARE(f.list()->count(), row < 0 ? 20 : 21);
    if (row >= 0) {
      QCOMPARE(f.list()->currentRow(), row);
      QCOMPARE(f.list()->item(row)->text(), FormatBestRow(score, Today() + "\tAnna"));
    }
    // A screen reader hears the new entry where the focus lies as the dialog opens, and
    // the row pushed off the end without a rank of its own.
    const QString spoken =
        f.list()->item(f.list()->count() - 1)->data(Qt::AccessibleTextRole).toString();
    const QString bar = QAccessible::queryAccessibleInterface(f.child<QWidget>("buttonBar"))
                            ->text(QAccessible::Name);
    if (row >= 0) {
      QVERIFY2(spoken.startsWith(QStringLiteral("Aus der Liste gefallen: ")), qPrintable(spoken));
      QCOMPARE(bar, QStringLiteral("Neuer Eintrag: Platz %1: %2 Punkte, %3, Anna")
                        .arg(row + 1)
                        .arg(score)
                        .arg(Today().trimmed()));
    } else {
      QVERIFY2(spoken.startsWith(QStringLiteral("Platz 20: ")), qPrintable(spoken));
      QCOMPARE(bar, QString());
    }
  }

  void insertionSaved() {
    Fixture f({Row(500, "Bo"), Row(300, "Cy"), Row(200, "Di")});
    QVERIFY(f.stored);
    f.open(300);
    f.dialog->saveAndClose();
    QVERIFY(!f.dialog->isVisible());
    QVERIFY(f.dialog->listSaved());
    const QStringList saved = f.savedRows();
    QCOMPARE(saved.size(), 20);
    QCOMPARE(saved[0], Row(500, "Bo"));
    QCOMPARE(saved[1], FormatBestRow(300, Today() + "\tAnna"));
    QCOMPARE(saved[2], Row(300, "Cy"));
    QCOMPARE(saved[3], Row(200, "Di"));
    QCOMPARE(saved[19], FormatBestRow(0, {}));
  }

  void closeBoxSavesNothing() {
    Fixture f({Row(500, "Bo")});
    QVERIFY(f.stored);
    const QByteArray before = ReadAll(f.path);
    f.open(700);
    f.dialog->close();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(ReadAll(f.path), before);
    QVERIFY(!f.dialog->listSaved());
  }

  // The heading over the rows and the section the list is kept in are two things, even
  // though both games name them alike.
  void headingShownSectionStored() {
    Fixture f({Row(500, "Bo")});
    QVERIFY(f.stored);
    BestListDialog dialog({QStringLiteral("Überschrift"), Title, f.path, f.playerName, 300});
    dialog.reportError = [&f](const QString& text) { f.errors << text; };
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel*>("titleLabel")->text(), QStringLiteral("Überschrift"));
    QCOMPARE(dialog.model().rows().first().Score, 500);
    dialog.saveAndClose();
    QCOMPARE(f.errors, QStringList());
    QVERIFY(dialog.listSaved());
    QCOMPARE(f.savedRows().mid(0, 2),
             (QStringList{Row(500, "Bo"), FormatBestRow(300, Today() + "\tAnna")}));
    QVERIFY(!ReadAll(f.path).contains("Überschrift"));
  }

  void keysCloseAndSave_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the name field") << "nameEdit" << int(Qt::Key_Return);
    QTest::newRow("Esc in the name field") << "nameEdit" << int(Qt::Key_Escape);
    QTest::newRow("Enter on Löschen") << "deleteButton" << int(Qt::Key_Return);
    QTest::newRow("Esc in the list") << "rowList" << int(Qt::Key_Escape);
  }
  void keysCloseAndSave() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    Fixture f;
    f.open(250);
    auto* widget = f.dialog->findChild<QWidget*>(focus);
    widget->setFocus();
    f.child<QLineEdit>("nameEdit")->setText("Zoe");  // typing alone does not rename the entry
    QTest::keyClick(widget, Qt::Key(key));
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.confirmations, 0);
    QCOMPARE(f.savedRows().first(), FormatBestRow(250, Today() + "\tAnna"));
    QCOMPARE(f.dialog->playerName(), QStringLiteral("Zoe"));
  }

  void deleting_data() {
    QTest::addColumn<bool>("newEntry");  // 21 rows after an insertion, else 1 stored row
    QTest::addColumn<bool>("bestOnly");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("21 rows, best, yes") << true << true << true << 1;
    QTest::newRow("21 rows, best, no") << true << true << false << 21;
    QTest::newRow("21 rows, all, yes") << true << false << true << 0;
    QTest::newRow("21 rows, all, no") << true << false << false << 21;
    QTest::newRow("one row, best, yes") << false << true << true << 1;
    QTest::newRow("one row, all, yes") << false << false << true << 0;
  }
  void deleting() {
    QFETCH(bool, newEntry);
    QFETCH(bool, bestOnly);
    QFETCH(bool, yes);
    QFETCH(int, rowsAfter);
    Fixture f({Row(500, "Bo"), Row(300, "Cy")});
    QVERIFY(f.stored);
    f.open(newEntry ? 900 : 0);
    if (!newEntry)
      while (f.list()->count() > 1)
        delete f.list()->takeItem(1);
    f.child<QCheckBox>("keepBestCheck")->setChecked(bestOnly);
    f.answer = yes;
    QTest::mouseClick(f.child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(f.confirmations, 1);
    QCOMPARE(f.list()->count(), rowsAfter);
    QCOMPARE(f.dialog->model().newEntryIndex(), newEntry ? 0 : -1);
    f.dialog->saveAndClose();
    // Cleared ranks are saved as empty values and read back as empty entries.
    const QStringList saved = f.savedRows();
    QCOMPARE(saved.size(), 20);
    const QString best = newEntry ? FormatBestRow(900, Today() + "\tAnna") : Row(500, "Bo");
    QCOMPARE(saved[0], rowsAfter == 0 ? FormatBestRow(0, {}) : best);
    if (yes)
      QCOMPARE(saved.mid(1), EmptyRows(19));
  }

  void takeName_data() {
    QTest::addColumn<bool>("newEntry");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstRowName");
    QTest::newRow("new entry") << true << false << "Ben"
                               << "Ben";
    QTest::newRow("new entry, empty name") << true << false << ""
                                           << "";
    QTest::newRow("no new entry") << false << false << "Ben"
                                  << "Bo";
    QTest::newRow("after clearing") << true << true << "Ben"
                                    << "";
  }
  void takeName() {
    QFETCH(bool, newEntry);
    QFETCH(bool, cleared);
    QFETCH(QString, name);
    QFETCH(QString, firstRowName);
    Fixture f({Row(500, "Bo")});
    QVERIFY(f.stored);
    f.open(newEntry ? 800 : 0);
    if (cleared) {
      f.child<QCheckBox>("keepBestCheck")->setChecked(false);
      f.dialog->clearList();
    }
    f.child<QLineEdit>("nameEdit")->setText(name);
    QTest::mouseClick(f.child<QPushButton>("applyNameButton"), Qt::LeftButton);
    QTest::mouseClick(f.child<QPushButton>("applyNameButton"),
                      Qt::LeftButton);  // again: same entry
    QCOMPARE(f.dialog->playerName(), name);
    if (cleared) {
      QCOMPARE(f.list()->count(), 0);
      return;
    }
    const QString first = f.list()->item(0)->text();
    QVERIFY(first.endsWith(u'\t' + firstRowName));
    if (newEntry) {
      QCOMPARE(first, FormatBestRow(800, Today() + u'\t' + name));
      QCOMPARE(f.list()->currentRow(), 0);  // the renamed row stays highlighted
      QCOMPARE(f.list()->item(1)->text(), Row(500, "Bo"));
    }
  }

  // A load that meets an unreadable score: the error shows once, the readable entries
  // are listed and ranked, and a full list makes room with the unreadable row.
  void failedLoad() {
    Fixture f;
    QByteArray text = "[Merovan]\n1= 000500\tx\tBo\n2= 000400\tx\tCy\nbad\n3=abc\tx\tjunk\n";
    for (int k = 4; k <= 20; ++k)
      text += QByteArray::number(k) + "= 000" + QByteArray::number(100 + k) + "\tx\tP" +
              QByteArray::number(k) + "\n";
    QVERIFY(f.writeRaw(text));
    f.open(300);
    QCOMPARE(f.errors, QStringList{"'abc' ist kein gültiger Integerwert"});
    // Every readable key is shown in rank order, the new entry among them.
    QCOMPARE(f.list()->count(), 20);
    QCOMPARE(f.dialog->model().newEntryIndex(), 2);
    QCOMPARE(f.list()->currentRow(), 2);
    QCOMPARE(f.list()->item(3)->text(), QStringLiteral(" 000120\tx\tP20"));
    f.dialog->saveAndClose();
    QCOMPARE(f.errors.size(), 1);
    const QString saved = QString::fromUtf8(ReadAll(f.path));
    QVERIFY(saved.contains("3= 000300\t" + Today() + "\tAnna\n"));
    QVERIFY(saved.contains("4= 000120\tx\tP20\n"));
    QVERIFY(saved.contains("20= 000104\tx\tP4\n"));
    // The full list made room with the row nobody could read, not with an entry.
    QVERIFY(!saved.contains("abc"));
    QVERIFY(saved.contains("bad\n"));
  }

  void saveErrorReportedAndCloses() {
    Fixture f;
    QVERIFY(QDir().mkpath(f.path));  // a directory where the file should be
    f.open(120);
    f.dialog->saveAndClose();
    QCOMPARE(f.errors, (QStringList{f.path + " kann nicht gelesen werden",
                                    "In " + f.path + " kann nicht geschrieben werden"}));
    // Still pending: the next showing offers the score again.
    QVERIFY(!f.dialog->listSaved());
    QVERIFY(!f.dialog->isVisible());
  }

  // Another program holds the lock (flock(1), as a second copy of the game would): the
  // dialog says that it waits, takes no command meanwhile and goes on painting. Let go
  // while it waits, the save follows; still held when the wait is over, the player is told
  // that another game is saving, the file stays as it was and the finished game's score
  // stays pending for the next showing.
  void saveWaitsForLock_data() {
    QTest::addColumn<bool>("letGo");
    QTest::newRow("let go while it waits") << true;
    QTest::newRow("still held after the wait") << false;
  }
  void saveWaitsForLock() {
    QFETCH(bool, letGo);
    Fixture f({Row(500, "Bo")});
    QVERIFY(f.stored);
    const QByteArray before = ReadAll(f.path);
    // The lock is held by flock itself (-o keeps it from the command); the command says
    // when it is held and ends, and with it the hold, when its input is closed.
    QProcess holder;
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), f.path + ".lock", QStringLiteral("sh"),
                  QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
    QVERIFY2(holder.waitForStarted(), qPrintable(holder.errorString()));
    while (!holder.canReadLine() && holder.waitForReadyRead(10000)) {
    }
    QCOMPARE(holder.readLine(), QByteArray("held\n"));
    auto finishHolder = qScopeGuard([&] {
      holder.closeWriteChannel();
      holder.waitForFinished();
    });

    f.open(300);
    if (!letGo)
      f.dialog->lockWaitMilliseconds = 300;  // the game's 10 s, shortened for the test
    QString header;
    bool buttonsEnabled = true;
    bool closedWhileWaiting = false;
    QTimer::singleShot(0, [&] {
      header = f.child<QLabel>("titleLabel")->text();
      buttonsEnabled = f.child<QPushButton>("closeButton")->isEnabled();
      // Neither the close box nor Esc ends the dialog while it waits.
      f.dialog->close();
      QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
      closedWhileWaiting = !f.dialog->isVisible();
      if (letGo)
        holder.closeWriteChannel();
    });
    f.dialog->saveAndClose();
    QCOMPARE(header, QStringLiteral("Wartet auf ein anderes Spiel …"));
    QVERIFY(!buttonsEnabled);
    QVERIFY(!closedWhileWaiting);
    QVERIFY(!f.dialog->isVisible());
    if (letGo) {
      QCOMPARE(f.errors, QStringList());
      QVERIFY(f.dialog->listSaved());
      QCOMPARE(f.savedRows().mid(0, 2),
               (QStringList{Row(500, "Bo"), FormatBestRow(300, Today() + "\tAnna")}));
      QVERIFY(!QFileInfo::exists(f.path + ".lock"));
    } else {
      QCOMPARE(holder.state(), QProcess::Running);
      QCOMPARE(f.errors,
               QStringList{f.path + " ist gesperrt: ein anderes Spiel speichert gerade (" + f.path +
                           ".lock)"});
      QVERIFY(!f.dialog->listSaved());
      QCOMPARE(ReadAll(f.path), before);
    }
  }

  // The real confirmation box: "&Ja" is the default, Esc answers "&Nein".
  void confirmationBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("Enter takes the default") << int(Qt::Key_Return) << 0;
    QTest::newRow("Esc answers no") << int(Qt::Key_Escape) << 20;
  }
  void confirmationBox() {
    QFETCH(int, key);
    QFETCH(int, rowsAfter);
    Fixture f;
    // With its own confirmation box.
    BestListDialog dialog({Title, Title, f.path, f.playerName, 0});
    dialog.show();
    dialog.findChild<QCheckBox*>("keepBestCheck")->setChecked(false);
    QStringList seen;
    ModalAnswer answer([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      seen << box->windowTitle() << box->text();
      for (QAbstractButton* b : box->buttons())
        seen << b->text();
      seen << box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key(key));
    });
    dialog.clearList();
    QVERIFY_ANSWERED(answer);
    QCOMPARE(seen, (QStringList{QGuiApplication::applicationDisplayName(), "Wirklich löschen?",
                                "&Ja", "&Nein", "&Ja"}));
    QCOMPARE(dialog.findChild<QListWidget*>("rowList")->count(), rowsAfter);
  }

  // The end of a game with points opens the real dialog over the window. However it is
  // closed, the score is either stored or still pending, and a pending one is offered
  // again by the next showing from the "Bestenliste" button.
  void finishedGameOpensList_data() {
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Schließen") << "save" << true;
    QTest::newRow("close box") << "close box" << false;
    QTest::newRow("save fails: folder at the lock's place") << "save, lock blocked" << false;
  }
  void finishedGameOpensList() {
    QFETCH(QString, closing);
    QFETCH(bool, stored);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    ScriptedRandom random;
    MainWindow window(TriangleGame(), &random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString path = ScoreFilePath(window.dataFolder(), "mrv.ini");
    if (closing == QLatin1String("save, lock blocked"))
      QVERIFY(QDir().mkpath(path + ".lock"));
    auto* nameField = window.findChild<QLineEdit*>("playerNameEdit");
    nameField->setText("Eva");
    window.flow().setCounters({.Score = 250, .Round = 3, .ElapsedSeconds = 0});
    QList<BestEntry> rows;
    QStringList errors;
    ModalAnswer answer([&](QWidget* modal) {
      auto* dialog = qobject_cast<BestListDialog*>(modal);
      QVERIFY(dialog);
      rows = dialog->model().rows();
      dialog->reportError = [&](const QString& text) { errors << text; };
      dialog->findChild<QLineEdit*>("nameEdit")->setText("Eva M.");
      dialog->applyPlayerName();
      if (closing == QLatin1String("close box"))
        dialog->close();
      else
        dialog->saveAndClose();
    });
    window.flow().finishGame();
    QVERIFY_ANSWERED(answer);
    QCOMPARE(rows.size(), 21);
    QCOMPARE(rows.first(), (BestEntry{250, Today(), "Eva"}));
    QCOMPARE(window.flow().pendingScore(), stored ? 0 : 250);
    QCOMPARE(window.counters().Score, 0);
    QCOMPARE(errors, closing == QLatin1String("save, lock blocked")
                         ? QStringList{path + " ist gesperrt: Datei " + path + ".lock löschen"}
                         : QStringList());
    const BestList list = LoadBestList(path, QStringLiteral("Merovan"));
    QCOMPARE(list.Entries.first().Score, stored ? 250 : 0);
    if (stored)
      QCOMPARE(list.Entries.first(), (BestEntry{250, Today(), "Eva M."}));
    // The dialog's name becomes the player's name; the window's field keeps its text.
    QCOMPARE(window.playerName(), QStringLiteral("Eva M."));
    QCOMPARE(nameField->text(), QStringLiteral("Eva"));
    if (stored)
      return;

    // The next showing offers the pending score again, with the name taken meanwhile.
    QDir().rmdir(path + ".lock");
    int offeredAt = -1;
    ModalAnswer again([&](QWidget* modal) {
      auto* dialog = qobject_cast<BestListDialog*>(modal);
      QVERIFY(dialog);
      offeredAt = dialog->model().newEntryIndex();
      dialog->saveAndClose();
    });
    QTest::mouseClick(window.findChild<QPushButton*>("bestListButton"), Qt::LeftButton);
    QVERIFY_ANSWERED(again);
    QCOMPARE(offeredAt, 0);
    QCOMPARE(window.flow().pendingScore(), 0);
    const BestList after = LoadBestList(path, QStringLiteral("Merovan"));
    QCOMPARE(after.Entries.first(), (BestEntry{250, Today(), "Eva M."}));
  }
};

QTEST_MAIN(BestListTest)
#include "tst_bestlist.moc"
