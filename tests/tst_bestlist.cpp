// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "FakeRandom.h"
#include "Platform.h"
#include "ScoreFile.h"
#include "TBestenliste.h"
#include "TForm1.h"
#include "TriangleTable.h"

namespace {

const QString Title = QStringLiteral("Merovan");

QString Row(int score, const QString& name = {}) {
  return FormatBestRow(score, name.isEmpty() && score == 0 ? QString() : "01.02.2026\t" + name);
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
  std::int32_t pending = 0;
  std::unique_ptr<TBestenliste> dialog;
  QStringList errors;
  int confirmations = 0;
  bool answer = true;

  explicit Fixture(const QStringList& rows = {}) {
    if (!rows.isEmpty())
      QVERIFY(SaveBestList(path, Title, rows).isEmpty());
  }
  void WriteRaw(const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  TBestenliste& Open(std::int32_t score = 0) {
    pending = score;
    dialog = std::make_unique<TBestenliste>(BestListContext{Title, path, playerName, pending});
    dialog->ReportError = [this](const QString& text) { errors << text; };
    dialog->ConfirmDelete = [this] {
      ++confirmations;
      return answer;
    };
    dialog->show();
    return *dialog;
  }
  QListWidget* List() const { return dialog->findChild<QListWidget*>("LB1"); }
  QStringList SavedRows() const {
    QStringList rows;
    for (const BestEntry& e : LoadBestList(path, Title).Entries)
      rows << FormatBestRow(e.Score, e.Text);
    return rows;
  }
  template <class T>
  T* Child(const char* name) const {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
};

QString Today() {
  return FormatShortDate(QDate::currentDate());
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
    TBestenliste& d = f.Open();
    QCOMPARE(d.windowTitle(), QStringLiteral("Bestenliste"));
    QCOMPARE(d.size(), QSize(451, 441));
    QVERIFY(d.windowFlags() & Qt::Tool);
    QCOMPARE(f.Child<QLabel>("P4")->text(), Title);
    QCOMPARE(f.Child<QPushButton>("D2")->text(), QStringLiteral("Löschen"));
    QCOMPARE(f.Child<QPushButton>("D1")->text(), QStringLiteral("Schließen"));
    QCOMPARE(f.Child<QPushButton>("D3")->text(), QStringLiteral("Spielername übernehmen"));
    QCOMPARE(f.Child<QCheckBox>("CB1")->text(), QStringLiteral("Bestwert"));
    QVERIFY(f.Child<QCheckBox>("CB1")->isChecked());
    QCOMPARE(f.Child<QLabel>("L1")->text(), QStringLiteral("Spielername"));
    QCOMPARE(f.List()->geometry(), QRect(30, 26, 421, 336));
    // Rows on the rank strip's 16-pixel pitch: row 20 stands beside rank 20.
    for (int row : {0, 1, 19}) {
      const QRect r = f.List()->visualItemRect(f.List()->item(row));
      QCOMPARE(r.top(), 16 * row);
      QCOMPARE(r.height(), 16);
    }
    QCOMPARE(d.focusWidget(), f.Child<QWidget>("P1"));
  }

  void tabOrder() {
    Fixture f;
    f.Open();
    QWidget* w = f.Child<QWidget>("D1");
    QStringList order;
    for (int n = 0; n < 8; ++n) {
      order << w->objectName();
      do
        w = w->nextInFocusChain();
      while (w->focusPolicy() == Qt::NoFocus || w->focusPolicy() == Qt::ClickFocus ||
             !w->isVisible());
    }
    QCOMPARE(order, (QStringList{"D1", "D2", "D3", "Memo1", "LB1", "Edit1", "CB1", "D1"}));
  }

  void openedWithoutScore() {
    Fixture f({Row(500, "Bo"), Row(300, "Cy")});
    f.Open();
    QCOMPARE(f.List()->count(), 20);
    QCOMPARE(f.List()->item(0)->text(), Row(500, "Bo"));
    QCOMPARE(f.List()->item(5)->text(), QStringLiteral(" 000000\t"));
    QVERIFY(f.List()->selectedItems().isEmpty());
    QCOMPARE(TBestenliste::NewEntryIndex, -1);
    QCOMPARE(f.Child<QLineEdit>("Edit1")->text(), QStringLiteral("Anna"));
    f.Child<QLineEdit>("Edit1")->setText("Ben");
    f.dialog->D3C();
    QCOMPARE(f.playerName, QStringLiteral("Ben"));
    QCOMPARE(f.List()->item(0)->text(), Row(500, "Bo"));
  }

  void ranking_data() {
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("row");  // -1: not placed
    QTest::newRow("between, above an equal score") << 300 << 1;
    QTest::newRow("best") << 900 << 0;
    QTest::newRow("first empty rank at the latest") << 1 << 3;
    QTest::newRow("negative") << -40 << -1;
  }
  void ranking() {
    QFETCH(int, score);
    QFETCH(int, row);
    Fixture f({Row(500, "Bo"), Row(300, "Cy"), Row(200, "Di")});
    f.Open(score);
    QCOMPARE(TBestenliste::NewEntryIndex, row);
    QCOMPARE(f.List()->count(), row < 0 ? 20 : 21);
    if (row >= 0) {
      QCOMPARE(f.List()->currentRow(), row);
      QCOMPARE(f.List()->item(row)->text(), FormatBestRow(score, Today() + "\tAnna"));
      QCOMPARE(TBestenliste::BestScores[row + 1], score);
    }
  }

  void insertionSaved() {
    Fixture f({Row(500, "Bo"), Row(300, "Cy"), Row(200, "Di")});
    f.Open(300);
    f.dialog->D1C();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.pending, 0);
    const QStringList saved = f.SavedRows();
    QCOMPARE(saved.size(), 20);
    QCOMPARE(saved[0], Row(500, "Bo"));
    QCOMPARE(saved[1], FormatBestRow(300, Today() + "\tAnna"));
    QCOMPARE(saved[2], Row(300, "Cy"));
    QCOMPARE(saved[3], Row(200, "Di"));
    QCOMPARE(saved[19], FormatBestRow(0, {}));
  }

  void lowerThanAll() {
    QStringList rows;
    for (int k = 0; k < 20; ++k)
      rows << Row(1000 - k * 10, "P");
    Fixture f(rows);
    f.Open(5);
    QCOMPARE(f.List()->count(), 20);
    QCOMPARE(TBestenliste::NewEntryIndex, -1);
    QCOMPARE(TBestenliste::BestScores[21], 5);  // the element past the list takes it
  }

  void closeBoxSavesNothing() {
    Fixture f({Row(500, "Bo")});
    const QByteArray before = ReadAll(f.path);
    f.Open(700);
    f.dialog->close();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(ReadAll(f.path), before);
    QCOMPARE(f.pending, 700);
  }

  void keysCloseAndSave_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the name field") << "Edit1" << int(Qt::Key_Return);
    QTest::newRow("Esc in the name field") << "Edit1" << int(Qt::Key_Escape);
    QTest::newRow("Enter on Löschen") << "D2" << int(Qt::Key_Return);
    QTest::newRow("Esc in the list") << "LB1" << int(Qt::Key_Escape);
  }
  void keysCloseAndSave() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    Fixture f;
    f.Open(250);
    auto* widget = f.dialog->findChild<QWidget*>(focus);
    widget->setFocus();
    f.Child<QLineEdit>("Edit1")->setText("Zoe");  // typing alone does not rename the entry
    QTest::keyClick(widget, Qt::Key(key));
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.confirmations, 0);
    QCOMPARE(f.SavedRows().first(), FormatBestRow(250, Today() + "\tAnna"));
    QCOMPARE(f.playerName, QStringLiteral("Zoe"));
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
    f.Open(newEntry ? 900 : 0);
    if (!newEntry)
      while (f.List()->count() > 1)
        delete f.List()->takeItem(1);
    f.Child<QCheckBox>("CB1")->setChecked(bestOnly);
    f.answer = yes;
    QTest::mouseClick(f.Child<QPushButton>("D2"), Qt::LeftButton);
    QCOMPARE(f.confirmations, 1);
    QCOMPARE(f.List()->count(), rowsAfter);
    QCOMPARE(TBestenliste::NewEntryIndex, newEntry ? 0 : -1);
    f.dialog->D1C();
    // Cleared ranks are saved as empty values and read back as empty entries.
    const QStringList saved = f.SavedRows();
    QCOMPARE(saved.size(), 20);
    const QString best = newEntry ? FormatBestRow(900, Today() + "\tAnna") : Row(500, "Bo");
    QCOMPARE(saved[0], rowsAfter == 0 ? FormatBestRow(0, {}) : best);
    if (yes)
      QCOMPARE(saved.mid(1), EmptyRows(19));
    if (yes && newEntry)
      QCOMPARE(TBestenliste::BestScores[2], 0);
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
    f.Open(newEntry ? 800 : 0);
    if (cleared) {
      f.Child<QCheckBox>("CB1")->setChecked(false);
      f.dialog->D2C();
    }
    f.Child<QLineEdit>("Edit1")->setText(name);
    QTest::mouseClick(f.Child<QPushButton>("D3"), Qt::LeftButton);
    QTest::mouseClick(f.Child<QPushButton>("D3"), Qt::LeftButton);  // again: same entry
    QCOMPARE(f.playerName, name);
    if (cleared) {
      QCOMPARE(f.List()->count(), 0);
      return;
    }
    const QString first = f.List()->item(0)->text();
    QVERIFY(first.endsWith(u'\t' + firstRowName));
    if (newEntry) {
      QCOMPARE(first, FormatBestRow(800, Today() + u'\t' + name));
      QCOMPARE(TBestenliste::BestTexts[1], Today() + u'\t' + name);
      QCOMPARE(f.List()->item(1)->text(), Row(500, "Bo"));
    }
  }

  // A load that stops at an unreadable score: the error shows, the rows before it are
  // listed, a new score lands after them at the latest, and the stored entries from the
  // bad key on survive the save behind the list's rows.
  void failedLoad() {
    Fixture f;
    QByteArray text = "[Merovan]\n1= 000500\tx\tBo\n2= 000400\tx\tCy\nbad\n3=abc\tx\tjunk\n";
    for (int k = 4; k <= 20; ++k)
      text += QByteArray::number(k) + "= 000" + QByteArray::number(100 + k) + "\tx\tP" +
              QByteArray::number(k) + "\n";
    f.WriteRaw(text);
    f.Open(50);
    QCOMPARE(f.errors, QStringList{"'abc' ist kein gültiger Integerwert"});
    QCOMPARE(f.List()->count(), 3);
    QCOMPARE(TBestenliste::NewEntryIndex, 2);
    f.dialog->D1C();
    QCOMPARE(f.errors.size(), 1);
    const QString saved = QString::fromUtf8(ReadAll(f.path));
    QVERIFY(saved.contains("3= 000050\t" + Today() + "\tAnna\n"));
    QVERIFY(saved.contains("4=abc\tx\tjunk\n"));
    QVERIFY(saved.contains("5= 000104\tx\tP4\n"));
    QVERIFY(saved.contains("20= 000119\tx\tP19\n"));
    QVERIFY(!saved.contains("P20"));  // pushed off the end by the new entry
    QVERIFY(saved.contains("bad\n"));
  }

  void saveErrorReportedAndCloses() {
    Fixture f;
    QVERIFY(QDir().mkpath(f.path));  // a directory where the file should be
    f.Open(120);
    f.dialog->D1C();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(f.errors.first().startsWith("In " + f.path));
    QVERIFY(f.errors.first().endsWith("kann nicht geschrieben werden"));
    QCOMPARE(f.pending, 0);
    QVERIFY(!f.dialog->isVisible());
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
    QString name = f.playerName;
    std::int32_t pending = 0;
    TBestenliste dialog({Title, f.path, name, pending});  // with its own confirmation box
    dialog.show();
    dialog.findChild<QCheckBox*>("CB1")->setChecked(false);
    QStringList seen;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seen << box->windowTitle() << box->text();
      for (QAbstractButton* b : box->buttons())
        seen << b->text();
      seen << box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key(key));
    });
    dialog.D2C();
    QCOMPARE(seen, (QStringList{QGuiApplication::applicationDisplayName(), "Wirklich löschen?",
                                "&Ja", "&Nein", "&Ja"}));
    QCOMPARE(dialog.findChild<QListWidget*>("LB1")->count(), rowsAfter);
  }

  // The end of a game with points opens the real dialog over the window.
  void finishedGameOpensList() {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    ScriptedRandom random;
    TForm1 form(TriangleSettings(), &random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* nameField = form.findChild<QLineEdit*>("E1");
    nameField->setText("Eva");
    form.Counters.Score = 250;
    QStringList rows;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TBestenliste*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      rows = dialog->Rows();
      dialog->findChild<QLineEdit*>("Edit1")->setText("Eva M.");
      dialog->D3C();
      dialog->D1C();
    });
    form.FinishGame();
    QCOMPARE(rows.size(), 21);
    QCOMPARE(rows.first(), FormatBestRow(250, Today() + "\tEva"));
    QCOMPARE(form.PendingScore, 0);
    QCOMPARE(form.Counters.Score, 0);
    const BestList stored =
        LoadBestList(ScoreFilePath(form.DataFolder, "mrv.ini"), QStringLiteral("Merovan"));
    QCOMPARE(stored.Entries.first().Score, 250);
    QCOMPARE(stored.Entries.first().Text, Today() + "\tEva M.");
    // The dialog's name becomes the player's name; the window's field keeps its text.
    QCOMPARE(form.PlayerName, QStringLiteral("Eva M."));
    QCOMPARE(nameField->text(), QStringLiteral("Eva"));
  }
};

QTEST_MAIN(BestListTest)
#include "tst_bestlist.moc"
