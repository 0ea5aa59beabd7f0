#include <QApplication>

#include "PeaksTable.h"
#include "TForm1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Halvorin"));
  QApplication::setApplicationDisplayName(QStringLiteral("Halvorin"));
  TForm1 form(PeaksSettings());
  form.show();
  return app.exec();
}
