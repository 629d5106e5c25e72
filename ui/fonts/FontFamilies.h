#pragma once

#include <QString>

namespace quelvar {

// The windows are designed with "MS Sans Serif", "Arial", "Verdana",
// "Times New Roman" and, for frames, "MS Shell Dlg 2". Where a family is
// missing (as on Linux), the closest the desktop has stands in: Liberation
// Sans (Arial's metrics) for "MS Sans Serif" and "Arial", Liberation Serif
// for "Times New Roman", DejaVu Sans for "Verdana", and for "MS Shell Dlg 2"
// (Tahoma on Windows, narrower than Verdana) Liberation Sans again.
//
// Needs only Qt's GUI module, so that the frame font's generator
// (tools/fontgen) shares the windows' choice without linking them.

// Tells Qt's font matching about these stand-ins, for fonts that name the
// designed families. Call once after the application object exists.
void InstallFontSubstitutions();

// `designed` if the desktop has it, else its first stand-in that the
// desktop has, else `designed`. Fonts that name the family found directly
// load faster than those that go through substitution.
QString DesktopFamily(const QString& designed);

}  // namespace quelvar
