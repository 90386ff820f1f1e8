// Linux and the like: Liberation Sans and Liberation Sans Narrow come from
// the system's fonts (fonts-liberation), which the package depends on.
#include "layout_fonts.h"

namespace window {

void addMissingLayoutFonts() {}

} // namespace window
