#pragma once

#include "byte_sources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace files {

// The bytes of `path` (a link followed) when it is a regular file that can be
// opened for reading, else null. Anything else (a named pipe, a device, a
// folder) is neither read nor waited for: opening it gives null at once.
std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path);

// A small file read whole: its bytes, or why not.
struct WholeFile {
    enum class Outcome {
        Read,
        CannotOpen, // no regular file that can be opened for reading
        TooLarge,   // more than the bytes asked for at most
        CannotRead, // a read failed
    };
    Outcome outcome = Outcome::Read;
    std::string bytes;
    std::uint64_t size = 0; // as the file said when it was opened
};

// Reads the regular file at `path` whole, when it holds at most `largest`
// bytes, up to its end: a file that grew while it was read is read as it is
// now, or refused as too large.
WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uint64_t largest);

} // namespace files
