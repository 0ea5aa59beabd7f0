// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

// The first game's real start-up: the tests run inside RunGame's event loop, once its
// window is up, and close the window when they are done.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <memory>

#include "BestListDialog.h"
#include "MainWindow.h"
#include "RunGame.h"
#include "TriangleTable.h"

namespace {

MainWindow* FindMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<MainWindow*>(widget))
      return window;
  return nullptr;
}

QString FirstEntry(QLineEdit* edit) {
  std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  return menu->actions().isEmpty() ? QString() : menu->actions().first()->text();
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void windowUp() {
    MainWindow* window = FindMainWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(QString::fromUtf8(window->game().Title), QStringLiteral("Merovan"));
  }

  // Qt's own texts are German whatever the locale (the tests run under C.UTF-8): the
  // name fields' context menus, with their keys.
  void germanEditMenus() {
    MainWindow* window = FindMainWindow();
    QVERIFY(window);
    const QString undo = QStringLiteral("&Rückgängig\tStrg+Z");
    QCOMPARE(FirstEntry(window->findChild<QLineEdit*>("playerNameEdit")), undo);
    QTemporaryDir dir;
    const QString title = QString::fromUtf8(window->game().Title);
    const QString section = QString::fromUtf8(window->game().ScoreSection);
    BestListDialog dialog({title, section, dir.filePath("mrv.ini"), QString(), 0}, window);
    QCOMPARE(FirstEntry(dialog.findChild<QLineEdit*>("nameEdit")), undo);
  }

  // The best list's context menu names its keys beside its entries.
  void bestListMenuKeys() {
    MainWindow* window = FindMainWindow();
    QVERIFY(window);
    QTemporaryDir dir;
    const QString title = QString::fromUtf8(window->game().Title);
    const QString section = QString::fromUtf8(window->game().ScoreSection);
    BestListDialog dialog({title, section, dir.filePath("mrv.ini"), QString(), 0}, window);
    QCOMPARE(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (const QAction* action : dialog.actions())
      menu << action->text() << action->shortcut().toString(QKeySequence::NativeText);
    QCOMPARE(menu, (QStringList{"Schließen", "Enter", "ende", "Esc"}));
  }

  // Message boxes take their caption from the application, named after the game. (That
  // the best list's caption has nothing appended shows on a real X server: smoke_x11.sh.)
  void captions() {
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Merovan"));
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Merovan"));
  }

  // A save past the file size limit must fail and be reported, not end the program.
  void fileSizeSignalIgnored() {
    struct sigaction action = {};
    QCOMPARE(sigaction(SIGXFSZ, nullptr, &action), 0);
    QVERIFY(action.sa_handler == SIG_IGN);
  }
};

int main(int argc, char* argv[]) {
  // A screen the window fits on (the offscreen default of 800 x 800 does not), so the
  // application opens once and the test queued below runs in it.
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1280,)"
                 R"( "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
    return 1;
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  int result = 1;
  // Queued before the application exists; it runs once RunGame's event loop does.
  QTimer::singleShot(0, [&result] {
    StartUpTest test;
    result = QTest::qExec(&test, QCoreApplication::arguments());
    for (QWidget* widget : QApplication::topLevelWidgets())
      widget->close();
    QCoreApplication::exit(0);
  });
  RunGame(argc, argv, TriangleGame());
  return result;
}

#include "tst_startup.moc"
