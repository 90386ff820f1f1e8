#include "file_descriptor.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace files {

std::optional<OpenedFile> openRegularFileDescriptor(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const int descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        return std::nullopt;
    struct _stat64 st {};
    if (::_fstat64(descriptor, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(descriptor);
        return std::nullopt;
    }
    return OpenedFile{descriptor, static_cast<std::uint64_t>(st.st_size)};
}

std::optional<std::size_t> readFromDescriptor(int descriptor, char* buffer, std::size_t capacity) {
    const int n =
        ::_read(descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
    if (n < 0)
        return std::nullopt;
    return static_cast<std::size_t>(n);
}

void closeDescriptor(int descriptor) {
    ::_close(descriptor);
}

} // namespace files
