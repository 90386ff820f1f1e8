#pragma once

#include "byte_sources.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// At most this many spins are read from a file; the rest is ignored.
inline constexpr std::size_t kMaxFileSpins = 999;

enum class ReadStatus {
    Read,          // the spins were read
    InvalidFormat, // the header item is none of the three header texts
    Unusable,      // the file cannot be opened or read, or ends before its fourth item
};

struct ReadResult {
    ReadStatus status = ReadStatus::Unusable;
    // True once the header item was accepted, also when the file then turned
    // out to be unusable.
    bool headerAccepted = false;
    // The start of the header item, as far as it takes part in the comparison.
    std::string header;
    // The spins in file order, at most kMaxFileSpins, values as read (a file
    // of another source may carry fractions or numbers outside 1 to 36).
    std::vector<double> spins;
};

// Reads a permanence in one pass. Memory stays small whatever the input: an
// item keeps only the bytes that the header comparison and its numeric value
// depend on. Reading stops at the end marker or at the spin limit.
ReadResult readPermanence(ByteSource& source);
ReadResult readPermanence(std::istream& in);
ReadResult readPermanence(std::string_view bytes);
// Only a regular file is read; one that cannot be opened, and anything that
// is no regular file (a named pipe, a device, a folder), is Unusable at once.
ReadResult readPermanenceFile(const std::filesystem::path& path);

} // namespace files
