#pragma once

// A path as UTF-8 text and back, the same on every system (on Windows a path
// is wide, elsewhere it is bytes that are UTF-8 by convention); a text made
// fit to be part of a file name.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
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

// `text` (UTF-8) as a part of a file name that every system takes: the
// characters some system refuses become "_", a text longer than `longest`
// bytes is cut at a character's start, and blanks and dots at either end go.
inline std::string fileNamePart(std::string_view text, std::size_t longest) {
    std::string part;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool refused =
            byte < 32 || byte == 127 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        part += refused ? '_' : c;
    }
    if (part.size() > longest) {
        std::size_t end = longest;
        while (end > 0 && (static_cast<unsigned char>(part[end]) & 0xC0) == 0x80)
            --end;
        part.resize(end);
    }
    const auto trimmed = [](char c) { return c == ' ' || c == '.'; };
    while (!part.empty() && trimmed(part.back()))
        part.pop_back();
    std::size_t first = 0;
    while (first < part.size() && trimmed(part[first]))
        ++first;
    return part.substr(first);
}

// Whether Windows takes `stem` as a device (CON, NUL, COM1, ...), whatever
// extension follows it.
inline bool isWindowsDeviceName(std::string stem) {
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(plain.begin(), plain.end(), stem) != plain.end())
        return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' &&
           stem[3] <= '9';
}

// The name of a file that keeps something the player named `name`:
// fileNamePart of it, `fallback` for a name that leaves nothing, and never
// one of Windows' device names; without an extension.
inline std::string fileStemOf(std::string_view name, std::size_t longest, std::string_view fallback) {
    std::string stem = fileNamePart(name, longest);
    if (stem.empty())
        stem = fallback;
    if (isWindowsDeviceName(stem))
        stem += '_';
    return stem;
}

} // namespace files
