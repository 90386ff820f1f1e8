#pragma once

// The system colours a palette does not hold, one implementation per
// platform (system_colours_posix.cpp, system_colours_win32.cpp).

#include <QColor>

#include <optional>

namespace window {

// The colour of an inactive window's title bar, as the system's settings
// give it: on Windows the system's own colour (a light greyish blue on
// Windows 10 and 11); nothing where the system has no such colour (Linux),
// and the palette's inactive selection, lightened, stands in for it.
std::optional<QColor> inactiveTitleBarColour();

} // namespace window
