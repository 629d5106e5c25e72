#pragma once

#include <thread>

class QApplication;

namespace quelvar {

// What the program sets up around its windows, shared by the program entry
// and the start-up measurements. Call PrepareEnvironment before the
// application object exists, ConfigureApplication right after.
void PrepareEnvironment();
void ConfigureApplication(QApplication& application);

// Start-up work that the main thread would otherwise do piecemeal: the heap
// that the first window uses is made present in one go (see
// MemoryPopulation.h), and where fonts are configured with fontconfig, its
// configuration is read on a second thread while the application object is
// being made. Make one first thing in the program; Wait() before the first
// window is made.
class StartupWarmUp {
 public:
  StartupWarmUp();
  ~StartupWarmUp();
  StartupWarmUp(const StartupWarmUp&) = delete;
  StartupWarmUp& operator=(const StartupWarmUp&) = delete;
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace quelvar
