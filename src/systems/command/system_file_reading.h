#pragma once

// A system file read from the disk: a regular file only, and one larger
// than a system file can be is refused before it is read.

#include "systems/system_file.h"

#include <filesystem>

namespace systems {

SystemReading readSystemFile(const std::filesystem::path& path);

} // namespace systems
