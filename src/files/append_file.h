#pragma once

// Opening a file to append to it, one implementation per platform
// (append_file_posix.cpp, append_file_win32.cpp).

#include <cstdio>
#include <filesystem>

namespace files {

// Opens `path` for appending bytes, creating it when missing. Null on
// failure.
std::FILE* openForAppending(const std::filesystem::path& path);

} // namespace files
