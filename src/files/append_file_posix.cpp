#include "append_file.h"

namespace files {

std::FILE* openForAppending(const std::filesystem::path& path) {
    return std::fopen(path.c_str(), "ab");
}

} // namespace files
