#pragma once

// The single-byte code page of the permanence files.

#include <string>
#include <string_view>

namespace files {

// UTF-8 to Windows-1252; characters the code page lacks and malformed
// sequences become '?'.
std::string toWindows1252(std::string_view utf8);

} // namespace files
