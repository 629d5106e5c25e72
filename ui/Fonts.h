#pragma once

#include <QString>

class QWidget;

namespace quelvar {

// The windows are designed with "MS Sans Serif", "Arial", "Verdana",
// "Times New Roman" and, for frames, "MS Shell Dlg 2". Where a family is
// missing (as on Linux), the closest the desktop has stands in: Liberation
// Sans (Arial's metrics) for "MS Sans Serif" and "Arial", Liberation Serif
// for "Times New Roman", DejaVu Sans for "Verdana", and for "MS Shell Dlg 2"
// (Tahoma on Windows, narrower than Verdana) Liberation Sans again.

// Tells Qt's font matching about these stand-ins, for fonts that name the
// designed families. Call once after the application object exists.
void InstallFontSubstitutions();

// `designed` if the desktop has it, else its first stand-in that the
// desktop has, else `designed`. Fonts that name the family found directly
// load faster than those that go through substitution.
QString DesktopFamily(const QString& designed);

// Gives every widget in the tree under `root` (root included) that carries
// the dynamic property "pixelHeight" its designed font at that many pixels
// (the window layouts state character heights in pixels, which .ui fonts
// cannot), in the family DesktopFamily finds for it.
void ApplyDesignFonts(QWidget* root);

}  // namespace quelvar
