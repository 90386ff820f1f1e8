#pragma once

// What the library's changes and its repair share: the lock of a change, a
// file of the library written safely, and its files read from the disk
// without taking a folder or a pipe for one.

#include "files/journal_lock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kLockFileName = "permanenzen.lock";
inline constexpr std::string_view kTemporaryEnding = ".neu";
// No index or pack of a real library comes near this.
inline constexpr std::uint64_t kLargestLibraryFile = 2ull * 1024 * 1024 * 1024;

// Called with the name of each step a change reaches; may be empty.
using ChangeStepHook = std::function<void(const std::string& step)>;

// „path“
std::string quotedPath(const std::filesystem::path& path);

// What lies at `path` where a file of the library belongs but none can be
// read: "ein Ordner", "eine benannte Pipe (FIFO)", "ein Gerät", "ein
// Socket" or "etwas anderes als eine Datei"; empty for a file or nothing.
std::string whatLiesAt(const std::filesystem::path& path);

// Takes the lock of the library in `folder`, waiting a moment for another
// program's change; null with `error` set in German when it cannot.
std::unique_ptr<JournalLock> lockLibrary(const std::filesystem::path& folder, const ChangeStepHook& hook,
                                         std::string& error);

// Writes `bytes` to `target` through a temporary file beside it, put on the
// disk before the rename; the hook hears "<stepName>-half-written" and
// "<stepName>-temporary-written". False on failure, the target as it was.
bool writeLibraryFile(const std::filesystem::path& target, std::string_view bytes,
                      const std::string& stepName, const ChangeStepHook& hook);

struct LibraryFileReading {
    enum class Outcome {
        Read,
        Missing,   // nothing there (a link to nothing included)
        NotAFile,  // a folder, a pipe, a device: never opened
        Unreadable // a file that cannot be opened or read, or is too large
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
};

// Reads a file of the library whole, following a link.
LibraryFileReading readLibraryFile(const std::filesystem::path& path);

} // namespace files
