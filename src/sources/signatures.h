#pragma once

#include <array>
#include <string_view>

namespace sources {

// The checksum tail that the table shows between two rolls; seeing it
// re-arms the reader.
inline constexpr std::string_view kRearmSignature = "3217";

// The checksum tail of each number 0 to 36 as the table shows it.
inline constexpr std::array<std::string_view, 37> kSignatures = {
    "8864", "0383", "3560", "7897", "3374", "3633", "1404", "9226", "0838", "6983", "5754", "3842", "6472",
    "8796", "0790", "4697", "7492", "9649", "5296", "3641", "6551", "7021", "3355", "4753", "8379", "1846",
    "3487", "0060", "4995", "9764", "5260", "2112", "3286", "0638", "0376", "9465", "8690",
};

} // namespace sources
