#pragma once

#include "byte_sources.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
        Changing,   // it changed while it was read, at every read (another program writes it)
    };
    Outcome outcome = Outcome::Read;
    std::string bytes;
    std::uint64_t size = 0; // as the file said when it was opened
};

// How often a file that changes while it is read is read before it is
// refused: another program that writes it in one go is done by then.
inline constexpr int kReadsOfAChangingFile = 3;

// What the player is told of a file refused as Changing.
inline constexpr const char* kFileChangingText =
    "Die Datei hat sich bei jedem Lesen ge\u00E4ndert; vermutlich schreibt ein anderes Programm sie "
    "noch. Bitte warten, bis es fertig ist, und dann noch einmal versuchen.";

// Opens a file for reading; null when it cannot be opened.
using FileOpener = std::function<std::unique_ptr<FileByteSource>()>;

// Reads the file `open` gives whole, when it holds at most `largest` bytes.
// A file that changed while it was read (FileByteSource::changed: cut
// short, grown or rewritten) is opened and read again, as it is now, up to
// kReadsOfAChangingFile reads in all; it is never taken as a part.
WholeFile readWholeFile(const FileOpener& open, std::uint64_t largest);

// readWholeFile of the regular file at `path` (a link followed).
WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uint64_t largest);

} // namespace files
