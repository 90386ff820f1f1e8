#include "append_file.h"

#include <stdio.h>

namespace files {

std::FILE* openForAppending(const std::filesystem::path& path) {
    return ::_wfopen(path.c_str(), L"ab");
}

} // namespace files
