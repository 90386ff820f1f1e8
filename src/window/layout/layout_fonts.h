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

// Makes Liberation Sans the application's font where the face of the
// system's font is missing, as under a Wine without its own fonts: Windows
// would draw that font with whatever face it has, and under Wine the text
// in text boxes stays blank. Where the face is there (every Windows, and
// Linux, where fontconfig always finds one), the font stays the system's.
// Needs the application object; called before the first widget is made.
void replaceMissingSystemFont();

} // namespace window
