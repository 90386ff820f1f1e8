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
        return n.value_or(0);
    }

private:
    OpenedFile m_file;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<FileByteSource> openRegularFile(const std::filesystem::path& path) {
    const std::optional<OpenedFile> file = openRegularFileDescriptor(path);
    if (!file)
        return nullptr;
    return std::make_unique<RegularFile>(*file);
}

WholeFile readWholeRegularFile(const std::filesystem::path& path, std::uint64_t largest) {
    WholeFile whole;
    const std::unique_ptr<FileByteSource> file = openRegularFile(path);
    if (!file) {
        whole.outcome = WholeFile::Outcome::CannotOpen;
        return whole;
    }
    whole.size = file->size();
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
        const std::size_t read = file->read(bytes.data() + filled, bytes.size() - filled);
        if (read == 0)
            break;
        filled += read;
        if (filled > largest) {
            whole.outcome = WholeFile::Outcome::TooLarge;
            bytes.clear();
            return whole;
        }
    }
    if (file->failed()) {
        whole.outcome = WholeFile::Outcome::CannotRead;
        bytes.clear();
        return whole;
    }
    bytes.resize(filled);
    return whole;
}

} // namespace files
