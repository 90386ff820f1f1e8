#pragma once

#include "byte_sources.h"
#include "reading_progress.h"
#include "regular_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// At most this many spins are read from a file; the rest is ignored.
inline constexpr std::size_t kMaxFileSpins = 999;

// The largest file that can be a permanence the window loads; a larger one
// is refused by its size, before a byte is read, as a file whose header is
// not accepted is. The window takes the first 999 spins, but the format
// bounds nothing that may stand before and between them (separator lines,
// zeros, words, empty lines), so no bound follows from the format itself.
// This one is the importer's (kMaxImportFileBytes): a file that the
// library, the system tester and the command line refuse for its size is
// no permanence the window loads either. Real files stay far below it: 999
// spins in the program's own lines take 6 KB, and with a line of 500
// characters of words and separators beside each they still take under
// 1 MB.
inline constexpr std::uint64_t kLargestPermanenceFile = 512ull * 1024 * 1024;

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
// What a file of `size` bytes gives without being read: InvalidFormat when
// it is larger than kLargestPermanenceFile, else nothing.
std::optional<ReadResult> refusedForItsSize(std::uint64_t size);

// Reads the opened `file` through readPermanence. A file that changed while
// it was read (FileByteSource::changed) is opened with `reopen` and read
// again, up to kReadsOfAChangingFile reads in all, and is Unusable when it
// never held still: a part of a file is never taken for the permanence.
// `progress`, when given, follows each read and may cancel it.
ReadResult readSteadyPermanence(std::unique_ptr<FileByteSource> file, const FileOpener& reopen,
                                ReadingProgress* progress = nullptr);

// Only a regular file is read; one that cannot be opened, and anything that
// is no regular file (a named pipe, a device, a folder), is Unusable at once.
// A file too large is refused by its size, one that changes while it is
// read is read again (readSteadyPermanence).
ReadResult readPermanenceFile(const std::filesystem::path& path);

} // namespace files
