// Quelvar: a head-on collision of two balls on a track between two walls.
#include <QApplication>

#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int /*argc*/, char* /*argv*/[]) {
  quelvar::PrepareEnvironment();
  // The program reads no command line, and Qt gets none either: only the
  // program's name. (The platform can still be chosen with QT_QPA_PLATFORM.)
  int qtArgc = 1;
  char programName[] = "quelvar";
  char* qtArgv[] = {programName, nullptr};
  QApplication application(qtArgc, qtArgv);
  quelvar::ConfigureApplication(application);
  quelvar::TForm1 Form1;  // shows itself with the first frame as it is created
  return QApplication::exec();
}
