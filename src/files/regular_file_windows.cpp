#include "regular_file.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace files {

std::unique_ptr<RegularFile> RegularFile::open(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return nullptr;
    const int descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        return nullptr;
    struct _stat64 st {};
    if (::_fstat64(descriptor, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<RegularFile>(new RegularFile(descriptor, static_cast<std::uint64_t>(st.st_size)));
}

RegularFile::~RegularFile() {
    ::_close(m_descriptor);
}

std::size_t RegularFile::read(char* buffer, std::size_t capacity) {
    const int n =
        ::_read(m_descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
    if (n < 0) {
        m_failed = true;
        return 0;
    }
    return static_cast<std::size_t>(n);
}

} // namespace files
