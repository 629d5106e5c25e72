#pragma once

class QApplication;

namespace quelvar {

// The application as the program makes it, shared by the program's entry,
// the widget tests and the window figures' probe.

// The windows are laid out in pixels at 96 dots per inch and never scaled.
// Call before the application object exists: it sets Qt's environment.
void PrepareEnvironment();

// Gives the application its name, desktop file name ("org.quelvar.Quelvar")
// and icon (16, 32 and 48 pixels), tells Qt's font matching about the
// designed families' stand-ins (see Fonts.h), installs the accessible
// interfaces of the program's own widgets, and makes the windows' font the
// application font: "MS Sans Serif" at 11 pixels, in the desktop's stand-in
// family, unkerned and unshaped. Call once, right after the application
// object is made and before any window.
void ConfigureApplication(QApplication& application);

}  // namespace quelvar
