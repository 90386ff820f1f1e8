#pragma once

// The single-byte code page of the permanence files.

#include <string>
#include <string_view>

namespace files {

// UTF-8 to Windows-1252; characters the code page lacks and malformed
// sequences become '?'.
std::string toWindows1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five bytes the code page leaves undefined become
// U+FFFD.
std::string fromWindows1252(std::string_view bytes);

} // namespace files
