#pragma once

#include <thread>

class QApplication;

// What the program sets up around its windows, shared by the program entry
// and the start-up measurements. Call PrepareEnvironment before the
// application object exists, ConfigureApplication right after.
void PrepareEnvironment();
void ConfigureApplication(QApplication& application);

// Reads the desktop's font configuration on another thread while the
// application object is being made, which would otherwise do it later on
// this one. Does nothing where fonts are not configured with fontconfig.
// The program waits for it before the first window is made.
class FontConfigurationWarmUp {
 public:
  FontConfigurationWarmUp();
  ~FontConfigurationWarmUp();
  FontConfigurationWarmUp(const FontConfigurationWarmUp&) = delete;
  FontConfigurationWarmUp& operator=(const FontConfigurationWarmUp&) = delete;
  void Wait();

 private:
  std::thread thread_;
};
