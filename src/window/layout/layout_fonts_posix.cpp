// Linux and the like: Liberation Sans and Liberation Sans Narrow come from
// the system's fonts (fonts-liberation), which the package depends on, and
// fontconfig draws the system's font with a face it has.
#include "layout_fonts.h"

namespace window {

void addMissingLayoutFonts() {}

void replaceMissingSystemFont() {}

} // namespace window
