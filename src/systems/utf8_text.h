#pragma once

// Texts of UTF-8 as the system file holds them.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace systems {

// The characters of a UTF-8 text: its bytes that start one.
inline std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Whether `text` is UTF-8 without control characters (tabs and line ends
// included), as a line of the system file must be.
bool isPlainUtf8(std::string_view text);

} // namespace systems
