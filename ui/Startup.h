#pragma once

class QApplication;

// What the program sets up around its windows, shared by the program entry
// and the start-up measurements. Call PrepareEnvironment before the
// application object exists, ConfigureApplication right after.
void PrepareEnvironment();
void ConfigureApplication(QApplication& application);
