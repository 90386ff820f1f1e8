#pragma once

// A pack file of the library ("daten/<n>.spins"): the spins of all
// permanences one change added, one byte each (0 to 36, 37 for 00), after a
// short header that names the file's kind; then the list of the
// permanences whose spins it holds, so that the index can be made again
// from the packs when it is lost:
//
//   Zintu-Wuerfe 1
//   <the spins, one byte each>Zintu-Wuerfe-Liste 1
//   permanence id=1 casino=... pack=1 offset=15    (the index's lines)
//   end count=1 start=315
//
// "start" is where the list begins. The index is read first and names
// where each permanence's spins lie, so a reader of the spins never looks
// at the list; a pack of an older version has none. Removing permanences
// writes the lists of their packs again before the index, so that a list
// never names more than the index still keeps.

#include "library_index.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace files {

inline constexpr std::string_view kPackMagic = "Zintu-Wuerfe 1\n";
inline constexpr std::string_view kPackFolderName = "daten";

// "<n>.spins"
std::string packFileName(std::uint64_t pack);
// The number of a pack file's name; 0 when it is not one.
std::uint64_t packNumberOf(std::string_view fileName);

// The list a pack ends with, for `entries` whose spins lie at `places`; it
// begins at `start`, the pack's size without it.
std::string packListText(const std::vector<LibraryEntry>& entries, const std::vector<SpinPlace>& places,
                         std::uint64_t start);

struct PackReading {
    // False for a pack without a list (of an older version, or whose list
    // is damaged: `damage` then says why in German).
    bool listed = false;
    // Where the spins end: the list's start, else the pack's end.
    std::uint64_t spinsEnd = 0;
    std::vector<LibraryEntry> entries;
    std::vector<SpinPlace> places;
    std::string damage;
};

// Reads the header and the list of the pack numbered `pack` from its
// bytes. A pack whose header is wrong has no spins (`spinsEnd` 0) and says
// so in `damage`.
PackReading readPack(std::string_view bytes, std::uint64_t pack);

} // namespace files
