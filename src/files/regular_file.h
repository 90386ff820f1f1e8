#pragma once

#include "byte_source.h"

#include <filesystem>
#include <memory>

namespace files {

// A regular file open for reading. Anything else (a named pipe, a device, a
// folder) is neither read nor waited for: opening it gives nothing at once.
class RegularFile : public FileByteSource {
public:
    // Null unless `path` (a link followed) is a regular file that can be
    // opened for reading.
    static std::unique_ptr<RegularFile> open(const std::filesystem::path& path);
    ~RegularFile() override;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::uint64_t size() const override { return m_size; }
    std::size_t read(char* buffer, std::size_t capacity) override;
    bool failed() const override { return m_failed; }

private:
    RegularFile(int descriptor, std::uint64_t size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor;
    std::uint64_t m_size;
    bool m_failed = false;
};

} // namespace files
