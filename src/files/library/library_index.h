#pragma once

// The library's index file ("permanenzen.index"): what the library lists and
// where the spins of each permanence lie. A text file of lines ending in LF:
//
//   Zintu-Permanenzen 1
//   next id=4 pack=3
//   permanence id=1 casino=... table=... date=2024-01-02 wheel=single source=... imported=2026-12-18
//   spins=300 zeros=8 pack=1 offset=15
//   ...
//   end count=3
//
// The texts are escaped with analysis::appendEscaped. Every line is checked
// on reading, and so is the count at the end, so that a damaged or cut index
// is refused as a whole instead of listing a part of the library.

#include "files/library/permanence_library.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

inline constexpr std::string_view kIndexFileName = "permanenzen.index";

// Where the spins of one permanence lie: its pack file's number and the
// offset of its first spin there (from the start of the file).
struct SpinPlace {
    std::uint64_t pack = 0;
    std::uint64_t offset = 0;
    bool operator==(const SpinPlace&) const = default;
};

struct LibraryIndex {
    std::uint64_t nextId = 1;
    std::uint64_t nextPack = 1;
    std::vector<LibraryEntry> entries; // ids ascending
    std::vector<SpinPlace> places;     // one per entry
};

std::string indexText(const LibraryIndex& index);

struct IndexReading {
    LibraryIndex index;
    // Empty when the index was read; else the German sentence why not.
    std::string refusal;
    // Refused because a newer version of the program wrote it: not damaged.
    bool fromNewerVersion = false;
};

IndexReading readIndexText(std::string_view text);

// One line "permanence id=... offset=...\n" of the index, which a pack's
// list of its permanences uses too.
void appendPermanenceLine(std::string& out, const LibraryEntry& entry, const SpinPlace& place);
// Reads such a line (without its line end) on its own; empty when it was
// read, else what is wrong with it in German ("ist unlesbar", "nennt kein
// bekanntes Rad", ...). The id and the pack are not checked against others.
std::string readPermanenceLine(std::string_view line, LibraryEntry& entry, SpinPlace& place);

// "YYYY-MM-DD" in digits, or empty.
bool isDayText(std::string_view text);

} // namespace files
