#pragma once

// A path as UTF-8 text and back, the same on every system (on Windows a path
// is wide, elsewhere it is bytes that are UTF-8 by convention).

#include <filesystem>
#include <string>
#include <string_view>

namespace files {

inline std::string utf8TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathOfUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace files
