// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RunGame.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include "GameInfo.h"
#include "MainWindow.h"
#include "ScoreFile.h"

namespace {

// Qt's own texts (the edit fields' context menus, key names) in German whatever the
// locale, since the whole interface is German. Without Qt's translations installed they
// stay English.
void LoadGermanQtTexts(QTranslator& translator) {
  if (translator.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

}  // namespace

int RunGame(int& argc, char* argv[], const GameInfo& game) {
  IgnoreFileSizeSignal();
  QApplication app(argc, argv);
  // Captions the message boxes, and the taskbar's entry. No display name is set apart
  // from it: Qt would append one to every other window's caption ("Bestenliste — ...").
  QApplication::setApplicationName(QString::fromUtf8(game.Title));
  QTranslator qtTexts;
  LoadGermanQtTexts(qtTexts);
  // The installed menu entry and icons carry this name; desktops match windows by it.
  const QString appId = QStringLiteral("io.github.halvorin.") + QString::fromUtf8(game.Title);
  QGuiApplication::setDesktopFileName(appId);
  MainWindow window(game);
  window.show();
  // The installed icons are looked up only once the window is up, so start-up does not
  // wait for them; a build that is not installed finds none and keeps the default. They
  // are read from the hicolor folders directly: without a desktop session Qt has no icon
  // theme to search.
  QTimer::singleShot(0, &window, [appId] {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
      const QString file = QStandardPaths::locate(
          QStandardPaths::GenericDataLocation,
          QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId));
      if (!file.isEmpty())
        icon.addFile(file, QSize(size, size));
    }
    if (!icon.isNull())
      QApplication::setWindowIcon(icon);
  });
  return app.exec();
}
