#include <QApplication>

#include "TForm1.h"
#include "TriangleTable.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Merovan"));
  QApplication::setApplicationDisplayName(QStringLiteral("Merovan"));
  TForm1 form(TriangleSettings());
  form.show();
  return app.exec();
}
