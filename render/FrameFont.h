#pragma once

#include "render/BitmapFont.h"

namespace quelvar {

// The font of a frame's texts: 14 pixels, the glyphs of the digits, " v=-"
// and every decimal separator a locale uses, made from the font the desktop
// program drew frames with. Generated into render/FrameFont.cpp by
// render/fontgen (see there how to run it).
const BitmapFont& FrameFont();

}  // namespace quelvar
