// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#include "RunGame.h"

#include <unistd.h>

#include <QApplication>
#include <QGraphicsView>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FitToScreen.h"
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

// What Qt said while it looked for a display. Without one it ends the process from
// inside the application's constructor (a fatal message, then abort): the handler below
// is the one place left to say what happened in the player's words and to exit 1 instead.
struct HeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
std::vector<HeldMessage>* heldMessages = nullptr;
const char* programName = "";
// The program as it was started (a bare name found on the PATH, or a path), so the line
// below names a solver command that works where the player typed it.
const char* programCommand = "";

// Qt's reason comes after ours, each of its lines marked as Qt's: the platforms it tried
// and why each failed (no server at DISPLAY, no Wayland platform installed, ...).
void PrintQtReason(const QString& line) {
  if (!line.trimmed().isEmpty())
    std::fprintf(stderr, "%s: Qt: %s\n", programName, line.toLocal8Bit().constData());
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr,
                 "%s: Keine Anzeige (Display) zu öffnen; ohne Anzeige läuft nur der Löser: %s "
                 "--solve. No display could be opened; without one, run the solver: %s "
                 "--solve.\n",
                 programName, programCommand, programCommand);
    for (const HeldMessage& message : *heldMessages)
      for (const QString& line : message.Text.split(QLatin1Char('\n')))
        PrintQtReason(message.Category.isEmpty() || message.Category == "default"
                          ? line
                          : QString::fromLatin1(message.Category) + QStringLiteral(": ") + line);
    for (const QString& line : text.split(QLatin1Char('\n')))
      PrintQtReason(line);
    std::fflush(stderr);
    // Qt would abort once this returns; nothing of the program has run yet to be saved.
    _exit(1);
  }
  heldMessages->push_back({type, context.category, text});
}

// The application, or the line above and exit status 1 when no display can be opened.
// Qt's warnings on the way there are held back and shown as usual when a display opened.
std::unique_ptr<QApplication> OpenApplication(int& argc, char* argv[]) {
  const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
  programName = slash ? slash + 1 : (argc > 0 ? argv[0] : "");
  programCommand = argc > 0 ? argv[0] : "";
  std::vector<HeldMessage> held;
  heldMessages = &held;
  const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  heldMessages = nullptr;
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
    qt_message_output(message.Type, context, message.Text);
  }
  return app;
}

}  // namespace

// Where the main window does not fit the screen under a large scale factor, the
// application is opened again under Qt's own scale factor made smaller (down to 1), so the
// whole window, table and panel, and every dialog shrink together and are drawn at the
// resulting device ratio. The factor must be set before an application exists, and only
// an open application knows the screen, hence the second opening; Qt keeps no scale per
// window outside its private interfaces. At a size that fits nothing changes.
std::unique_ptr<QApplication> OpenGameApplication(int& argc, char* argv[]) {
  // QApplication takes its own options out of the arguments; the second one sees them all.
  const std::vector<char*> arguments(argv, argv + argc + 1);
  const int count = argc;
  std::unique_ptr<QApplication> app = OpenApplication(argc, argv);
  const double factor = FittingScaleFactor();
  if (factor <= 0)
    return app;
  app.reset();
  qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 3));
  argc = count;
  std::copy(arguments.begin(), arguments.end(), argv);
  return OpenApplication(argc, argv);
}

namespace {

// The game from its main window's first showing until the window closes.
int PlayInMainWindow(const GameInfo& game, const DealSlots* firstDeal) {
  // Captions the message boxes, and the taskbar's entry. No display name is set apart
  // from it: Qt would append one to every other window's caption ("Bestenliste — ...").
  QApplication::setApplicationName(QString::fromUtf8(game.Title));
  QTranslator qtTexts;
  LoadGermanQtTexts(qtTexts);
  // The installed menu entry and icons carry this name; desktops match windows by it.
  const QString appId = QStringLiteral("io.github.halvorin.") + QString::fromUtf8(game.Title);
  QGuiApplication::setDesktopFileName(appId);
  MainWindow window(game);
  if (firstDeal != nullptr)
    window.flow().dealFirstRoundFrom(*firstDeal);
  // On a screen too small for it even at one device pixel to a pixel, shown shrunk.
  const std::unique_ptr<QGraphicsView> shrunk = ShowShrunkIfTooLarge(window);
  if (!shrunk)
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
  return QApplication::exec();
}

}  // namespace

int RunGame(int& argc, char* argv[], const GameInfo& game, const DealSlots* firstDeal) {
  IgnoreFileSizeSignal();
  const std::unique_ptr<QApplication> app = OpenGameApplication(argc, argv);
  const int status = PlayInMainWindow(game, firstDeal);
  // Qt's Wayland client (seen with Qt 6.4) now and then hangs for good in its display's
  // teardown, joining an event thread that waits on a read nobody finishes, so the closed
  // game stayed in the process list. With the window gone nothing is left to save, so on
  // Wayland the program ends here, without the application's teardown.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
