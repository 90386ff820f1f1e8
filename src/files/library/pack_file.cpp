#include "pack_file.h"

#include <charconv>

namespace files {

std::string packFileName(std::uint64_t pack) {
    return std::to_string(pack) + ".spins";
}

std::uint64_t packNumberOf(std::string_view fileName) {
    constexpr std::string_view kEnding = ".spins";
    if (!fileName.ends_with(kEnding))
        return 0;
    const std::string_view digits = fileName.substr(0, fileName.size() - kEnding.size());
    if (digits.empty() || digits[0] == '0')
        return 0;
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

} // namespace files
