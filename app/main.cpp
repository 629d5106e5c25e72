// Quelvar: a head-on collision of two balls on a track between two walls.
#include <QApplication>

#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  quelvar::PrepareEnvironment();
  QApplication application(argc, argv);
  quelvar::ConfigureApplication(application);
  quelvar::TForm1 Form1;  // shows itself with the first frame as it is created
  return QApplication::exec();
}
