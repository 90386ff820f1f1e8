#pragma once

// Reading a file through the system's descriptor of it, one implementation
// per platform (file_descriptor_posix.cpp, file_descriptor_win32.cpp).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace files {

struct OpenedFile {
    int descriptor = -1;
    std::uint64_t size = 0;
};

// Opens `path` (a link followed) for reading when it is a regular file.
// Anything else (a named pipe, a device, a folder) is neither opened nor
// waited for: nothing at once.
std::optional<OpenedFile> openRegularFileDescriptor(const std::filesystem::path& path);

// Reads up to `capacity` bytes into `buffer`: how many, 0 at the end of the
// file, nothing on a read error.
std::optional<std::size_t> readFromDescriptor(int descriptor, char* buffer, std::size_t capacity);

void closeDescriptor(int descriptor);

} // namespace files
