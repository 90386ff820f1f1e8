#include "disk_sync.h"

#include <io.h>

namespace files {

bool flushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0;
}

// Windows commits a rename on its own.
void syncFolder(const std::filesystem::path&) {}

} // namespace files
