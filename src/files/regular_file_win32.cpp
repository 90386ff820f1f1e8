#include "regular_file.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace files {

namespace {

class Win32RegularFile : public FileByteSource {
public:
    Win32RegularFile(int descriptor, std::uint64_t size) : m_descriptor(descriptor), m_size(size) {}
    ~Win32RegularFile() override { ::_close(m_descriptor); }
    Win32RegularFile(const Win32RegularFile&) = delete;
    Win32RegularFile& operator=(const Win32RegularFile&) = delete;

    std::uint64_t size() const override { return m_size; }
    bool failed() const override { return m_failed; }

    std::size_t read(char* buffer, std::size_t capacity) override {
        const int n =
            ::_read(m_descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
        if (n < 0) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }

private:
    int m_descriptor;
    std::uint64_t m_size;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path) {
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
    return std::make_unique<Win32RegularFile>(descriptor, static_cast<std::uint64_t>(st.st_size));
}

} // namespace files
