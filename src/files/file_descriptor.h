#pragma once

// Reading a file through the system's descriptor of it, one implementation
// per platform (file_descriptor_posix.cpp, file_descriptor_win32.cpp).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace files {

// What tells one version of a file from the next: its size and the times
// the system keeps of its last change (in the system's own units).
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0; // of its contents or its entry; 0 where the system keeps none

    bool operator==(const FileStamp&) const = default;
};

struct OpenedFile {
    int descriptor = -1;
    std::uint64_t size = 0;
    FileStamp stamp; // as it was opened
};

// Opens `path` (a link followed) for reading when it is a regular file.
// Anything else (a named pipe, a device, a folder) is neither opened nor
// waited for: nothing at once.
std::optional<OpenedFile> openRegularFileDescriptor(const std::filesystem::path& path);

// Reads up to `capacity` bytes into `buffer`: how many, 0 at the end of the
// file, nothing on a read error.
std::optional<std::size_t> readFromDescriptor(int descriptor, char* buffer, std::size_t capacity);

// The stamp of the opened file now; nothing when the system cannot tell.
std::optional<FileStamp> stampOf(int descriptor);

void closeDescriptor(int descriptor);

} // namespace files
