#pragma once

// The faces that stand in for the layout's Windows fonts ("Arial", "Arial
// Narrow", "MS Sans Serif"): Liberation Sans, whose letters have Arial's
// widths, so that every caption fits its control as laid out. One
// implementation per platform (layout_fonts_posix.cpp, layout_fonts_win32.cpp).

namespace window {

// Makes Liberation Sans available where the system lacks Arial: on Linux the
// system's fonts provide it (the package depends on them); on Windows, where
// Arial is part of the system, the program carries Liberation Sans and adds
// it only when Arial is missing, as under Wine. Needs the application
// object; called before the first widget is made.
void addMissingLayoutFonts();

} // namespace window
