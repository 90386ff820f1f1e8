#include "disk_sync.h"

#include <io.h>

namespace files {

bool flushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && ::_commit(::_fileno(file)) == 0;
}

// The replacement is written through to the disk already (replaceFile);
// Windows has no sync of a folder.
void syncFolder(const std::filesystem::path&) {}

} // namespace files
