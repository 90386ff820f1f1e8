#pragma once

// A pack file of the library ("daten/<n>.spins"): the spins of all
// permanences one change added, one byte each (0 to 36, 37 for 00), after a
// short header that names the file's kind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kPackMagic = "Zintu-Wuerfe 1\n";
inline constexpr std::string_view kPackFolderName = "daten";

// "<n>.spins"
std::string packFileName(std::uint64_t pack);
// The number of a pack file's name; 0 when it is not one.
std::uint64_t packNumberOf(std::string_view fileName);

} // namespace files
