#include "file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The change time too: a program may set the time of modification back,
// but not that one.
FileStamp stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

} // namespace

std::optional<OpenedFile> openRegularFileDescriptor(const std::filesystem::path& path) {
    // Looked at before opening: opening a named pipe waits for a writer, and
    // opening a device may act on it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // Without waiting all the same, in case the path changed in between.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return OpenedFile{descriptor, static_cast<std::uint64_t>(st.st_size), stampOf(st)};
}

std::optional<FileStamp> stampOf(int descriptor) {
    struct stat st {};
    if (::fstat(descriptor, &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

std::optional<std::size_t> readFromDescriptor(int descriptor, char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, capacity);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return std::nullopt;
    }
}

void closeDescriptor(int descriptor) {
    ::close(descriptor);
}

} // namespace files
