#include "regular_file.h"

#include "file_descriptor.h"

#include <algorithm>

namespace files {

namespace {

class RegularFile : public FileByteSource {
public:
    explicit RegularFile(OpenedFile file) : m_file(file) {}
    ~RegularFile() override { closeDescriptor(m_file.descriptor); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::uint64_t size() const override { return m_file.size; }
    bool failed() const override { return m_failed; }

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::optional<std::size_t> n = readFromDescriptor(m_file.descriptor, buffer, capacity);
        m_failed = m_failed || !n;
        const std::size_t got = n.value_or(0);
        m_read += got;
        if (n && got == 0 && capacity > 0)
            m_ended = true;
        return got;
    }

    bool changed() const override {
        // Its end where the size said it is not; or past it.
        if (m_read > m_file.size || (m_ended && m_read != m_file.size))
            return true;
        const std::optional<FileStamp> now = stampOf(m_file.descriptor);
        return !now || *now != m_file.stamp;
    }

private:
    OpenedFile m_file;
    std::uint64_t m_read = 0;
    bool m_ended = false;
    bool m_failed = false;
};

// One read of the whole file, up to its end.
WholeFile readOnce(FileByteSource& file, std::uint64_t largest) {
    WholeFile whole;
    whole.size = file.size();
    if (whole.size > largest) {
        whole.outcome = WholeFile::Outcome::TooLarge;
        return whole;
    }
    // One byte more than the file said it holds, so that its end is seen
    // and a file that grew meanwhile is noticed.
    std::string& bytes = whole.bytes;
    bytes.resize(static_cast<std::size_t>(whole.size) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size())
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(largest + 1, bytes.size() * 2)));
        const std::size_t read = file.read(bytes.data() + filled, bytes.size() - filled);
        if (read == 0)
            break;
        filled += read;
        if (filled > largest) {
            whole.outcome = WholeFile::Outcome::TooLarge;
            bytes.clear();
            return whole;
        }
    }
    if (file.failed()) {
        whole.outcome = WholeFile::Outcome::CannotRead;
        bytes.clear();
        return whole;
    }
    bytes.resize(filled);
    return whole;
}

} // namespace

std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path) {
    const std::optional<OpenedFile> file = openRegularFileDescriptor(path);
    if (!file)
        return nullptr;
    return std::make_unique<RegularFile>(*file);
}

WholeFile readWholeFile(const FileOpener& open, std::uint64_t largest) {
    WholeFile whole;
    for (int read = 1; read <= kReadsOfAChangingFile; ++read) {
        const std::unique_ptr<FileByteSource> file = open();
        if (!file) {
            whole = {};
            whole.outcome = WholeFile::Outcome::CannotOpen;
            return whole;
        }
        whole = readOnce(*file, largest);
        // A file too large, or grown too large, stays refused for its size.
        if (whole.outcome != WholeFile::Outcome::Read || !file->changed())
            return whole;
    }
    whole.outcome = WholeFile::Outcome::Changing;
    whole.bytes.clear();
    return whole;
}

WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uint64_t largest) {
    return readWholeFile([&path] { return openRegularFile(path); }, largest);
}

} // namespace files
