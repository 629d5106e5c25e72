#pragma once

namespace quelvar {

// Makes the program's own widgets known to assistive technology with the
// right roles: the frame view and the colour keys as pictures, the Contents
// window's link as a link that can be pressed. Call once after the
// application object exists.
void InstallAccessibleInterfaces();

}  // namespace quelvar
