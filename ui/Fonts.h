#pragma once

// Maps the font families the windows are designed with to the closest
// families a Linux desktop has: "MS Sans Serif" and "Arial" to Liberation
// Sans (Arial's metrics), "Times New Roman" to Liberation Serif, "Verdana"
// and "MS Shell Dlg 2" to DejaVu Sans. Where the designed family exists it
// is used. Call once after the application object exists.
void InstallFontSubstitutions();

class QWidget;

// Gives every widget in the tree under `root` (root included) that carries
// the dynamic property "pixelHeight" a font of that many pixels: the
// window layouts state character heights in pixels, which .ui fonts cannot.
void ApplyPixelFontHeights(QWidget* root);
