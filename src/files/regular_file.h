#pragma once

#include "byte_sources.h"

#include <filesystem>
#include <memory>

namespace files {

// The bytes of `path` (a link followed) when it is a regular file that can be
// opened for reading, else null. Anything else (a named pipe, a device, a
// folder) is neither read nor waited for: opening it gives null at once.
std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path);

} // namespace files
