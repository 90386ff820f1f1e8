#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

class PosixRegularFile : public FileByteSource {
public:
    PosixRegularFile(int descriptor, std::uint64_t size) : m_descriptor(descriptor), m_size(size) {}
    ~PosixRegularFile() override { ::close(m_descriptor); }
    PosixRegularFile(const PosixRegularFile&) = delete;
    PosixRegularFile& operator=(const PosixRegularFile&) = delete;

    std::uint64_t size() const override { return m_size; }
    bool failed() const override { return m_failed; }

    std::size_t read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t n = ::read(m_descriptor, buffer, capacity);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR) {
                m_failed = true;
                return 0;
            }
        }
    }

private:
    int m_descriptor;
    std::uint64_t m_size;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path) {
    // Looked at before opening: opening a named pipe waits for a writer, and
    // opening a device may act on it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    // Without waiting all the same, in case the path changed in between.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<PosixRegularFile>(descriptor, static_cast<std::uint64_t>(st.st_size));
}

} // namespace files
