#include "file_descriptor.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace files {

std::optional<OpenedFile> openRegularFileDescriptor(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const int descriptor = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        return std::nullopt;
    struct _stat64 st {};
    const std::optional<FileStamp> stamp = stampOf(descriptor);
    if (::_fstat64(descriptor, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG || !stamp) {
        ::_close(descriptor);
        return std::nullopt;
    }
    return OpenedFile{descriptor, stamp->size, *stamp};
}

std::optional<FileStamp> stampOf(int descriptor) {
    // The handle's own view: the size and the last write in 100 ns steps,
    // which a write through any handle updates.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    const auto wide = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
    };
    return FileStamp{wide(info.nFileSizeHigh, info.nFileSizeLow),
                     static_cast<std::int64_t>(
                         wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
                     0};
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
