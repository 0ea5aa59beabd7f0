#include "RunGame.h"

#include <QApplication>

#include "TForm1.h"

int RunGame(int& argc, char* argv[], const GameSettings& settings) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(settings.Title);
  // Captions the message boxes, and the taskbar's entry.
  QApplication::setApplicationDisplayName(settings.Title);
  TForm1 form(settings);
  form.show();
  return app.exec();
}
