#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace files {

// Writes a file so that it is either complete or not changed at all: the
// bytes go to a temporary file in the same folder, which is flushed to disk
// and only then renamed over the target. On any failure the temporary file is
// removed and an existing target keeps its old content; a new target is not
// created.
class SafeFileWriter {
public:
    // Writes one block of bytes to an open file; false when not every byte
    // could be written. The default writes with fwrite; a test hands in one
    // that fails part way.
    using WriteFunction = std::function<bool(std::FILE* file, std::string_view block)>;

    // Blocks of at most this size are passed to the write function.
    static constexpr std::size_t kBlockSize = 4096;

    SafeFileWriter();
    explicit SafeFileWriter(WriteFunction write);

    // True when `target` now holds exactly `bytes`.
    bool write(const std::filesystem::path& target, std::string_view bytes) const;

private:
    WriteFunction m_write;
};

} // namespace files
