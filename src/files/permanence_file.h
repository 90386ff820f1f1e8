#pragma once

// The permanence file: a single-byte Windows-1252 text file with four header
// lines and one spin per line. The writer (permanence_writer.h) produces it
// from the permanence; the reader (permanence_reader.h) takes it item by item
// and also accepts files of other sources with two further header texts,
// separator items and an end marker.

#include <string_view>

namespace files {

// The header texts a file may begin with; each is compared on its own length.
// The writer begins every file with the first.
inline constexpr std::string_view kHeaderBetvoyager = "Spielbank Betvoyager";
inline constexpr std::string_view kHeaderOnline = "Spielbank Online";
inline constexpr std::string_view kHeaderHamburg = "Spielbank Hamburg";

} // namespace files
