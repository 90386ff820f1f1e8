#include "regular_file.h"

#include "file_descriptor.h"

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

} // namespace files
