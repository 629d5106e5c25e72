#pragma once

class QWidget;

namespace quelvar {

// Gives every widget in the tree under `root` (root included) that carries
// the dynamic property "pixelHeight" its designed font at that many pixels
// (the window layouts state character heights in pixels, which .ui fonts
// cannot), in the family DesktopFamily (ui/fonts/FontFamilies.h) finds for it.
void ApplyDesignFonts(QWidget* root);

}  // namespace quelvar
