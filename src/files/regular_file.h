#pragma once

// Opening a file for reading, one implementation per platform
// (regular_file_posix.cpp, regular_file_win32.cpp).

#include "byte_sources.h"

#include <filesystem>
#include <memory>

namespace files {

// The bytes of `path` (a link followed) when it is a regular file that can be
// opened for reading, else null. Anything else (a named pipe, a device, a
// folder) is neither read nor waited for: opening it gives null at once.
std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path);

} // namespace files
