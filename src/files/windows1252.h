#pragma once

// The single-byte code page of the permanence files, and UTF-8.

#include <string>
#include <string_view>

namespace files {

// UTF-8 to Windows-1252; characters the code page lacks and malformed
// sequences become '?'.
std::string toWindows1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five bytes the code page leaves undefined become
// U+FFFD.
std::string fromWindows1252(std::string_view bytes);
// Appends the UTF-8 bytes of one character.
void appendUtf8(std::string& out, char32_t code);

} // namespace files
