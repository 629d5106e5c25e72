#pragma once

class QWidget;

// Gives every widget in the tree under `root` (root included) that carries
// the dynamic property "pixelHeight" its designed font at that many pixels
// (the window layouts state character heights in pixels, which .ui fonts
// cannot), in the family DesktopFamily finds for it.
void ApplyDesignFonts(QWidget* root);
