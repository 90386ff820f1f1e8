#pragma once

// Opening the information file, one implementation per platform
// (info_viewer_desktop.cpp, info_viewer_win32.cpp).

#include <string>

namespace window {

// Opens the text file at `path` in the system's text editor without waiting
// for it; false when no editor could be started. The path is passed as one
// argument, never as part of a command line.
bool openInTextEditor(const std::string& path);

} // namespace window
