#pragma once

// Putting written bytes on the disk, one implementation per platform
// (disk_sync_posix.cpp, disk_sync_win32.cpp).

#include <cstdio>
#include <filesystem>

namespace files {

// Flushes an open file and asks the system to put its bytes on the disk.
bool flushToDisk(std::FILE* file);

// Asks the system to put a folder's entries (a rename in it) on the disk.
void syncFolder(const std::filesystem::path& folder);

} // namespace files
