// Quelvar: a head-on collision of two balls on a track between two walls.
#include <QApplication>

#include "Startup.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  StartupWarmUp warmUp;
  PrepareEnvironment();
  QApplication application(argc, argv);
  warmUp.Wait();
  ConfigureApplication(application);
  TForm1 Form1;  // shows itself with the first frame as it is created
  return QApplication::exec();
}
