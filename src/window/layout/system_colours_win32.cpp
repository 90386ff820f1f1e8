// Windows: the colour of the system's settings. (Qt's palette on Windows
// holds no title bar colours, and its inactive selection is grey, which
// lightened is white: the light blue frames would turn white, and their
// white captions would vanish.)
#include "system_colours.h"

#include <windows.h>

namespace window {

std::optional<QColor> inactiveTitleBarColour() {
    const COLORREF colour = GetSysColor(COLOR_INACTIVECAPTION);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace window
