#pragma once

// The Windows side of opening the information file, apart from starting the
// process so that the command line can be tested on its own.

#include <string>

namespace window {

// The command line that starts Notepad from `windowsFolder` on `file`: both
// quoted so that blanks stay inside them, and any backslashes before a quote
// or at the end doubled, as the C runtime's argument splitting expects.
std::wstring notepadCommandLine(const std::wstring& windowsFolder, const std::wstring& file);

// The UTF-8 `text` as UTF-16 with every '/' turned into '\'; empty when
// `text` is not valid UTF-8.
std::wstring nativePathFromUtf8(const std::string& text);

} // namespace window
