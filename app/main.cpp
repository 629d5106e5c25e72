// Quelvar: a head-on collision of two balls on a track between two walls.
#include <QApplication>

#include "ui/Startup.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  quelvar::StartupWarmUp warmUp;
  quelvar::PrepareEnvironment();
  QApplication application(argc, argv);
  warmUp.Wait();
  quelvar::ConfigureApplication(application);
  quelvar::TForm1 Form1;  // shows itself with the first frame as it is created
  return QApplication::exec();
}
