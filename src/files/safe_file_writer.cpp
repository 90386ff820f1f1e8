#include "safe_file_writer.h"

#include "disk_sync.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

namespace files {

namespace {

bool writeWithStdio(std::FILE* file, std::string_view block) {
    return std::fwrite(block.data(), 1, block.size(), file) == block.size();
}

// A name for the temporary file next to the target, hidden and unlikely to
// clash; the file is created exclusively, so a clash only costs a retry.
std::filesystem::path temporaryName(const std::filesystem::path& target, unsigned attempt) {
    static std::atomic<unsigned long long> counter{0};
    const auto ticks =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long tag = ticks ^ (++counter << 32) ^ attempt;
    std::filesystem::path name = target;
    name.replace_filename("." + target.filename().string() + ".tmp-" + std::to_string(tag % 100000000ULL));
    return name;
}

} // namespace

SafeFileWriter::SafeFileWriter() : m_write(writeWithStdio) {}

SafeFileWriter::SafeFileWriter(WriteFunction write) : m_write(write ? std::move(write) : writeWithStdio) {}

bool SafeFileWriter::write(const std::filesystem::path& chosen, std::string_view bytes) const {
    namespace fs = std::filesystem;
    std::error_code ec;

    // Through a link, the file it points to is the one to replace.
    fs::path target = chosen;
    if (fs::is_symlink(chosen, ec)) {
        const fs::path resolved = fs::weakly_canonical(chosen, ec);
        if (!ec)
            target = resolved;
    }
    if (target.filename().empty())
        return false;

    fs::path temporary;
    std::FILE* file = nullptr;
    for (unsigned attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = temporaryName(target, attempt);
        errno = 0;
        file = std::fopen(temporary.string().c_str(), "wbx");
        if (!file && errno != EEXIST)
            return false; // the folder is missing or not writable
    }
    if (!file)
        return false;

    bool ok = true;
    for (std::size_t pos = 0; ok && pos < bytes.size(); pos += kBlockSize)
        ok = m_write(file, bytes.substr(pos, kBlockSize));
    ok = ok && flushToDisk(file);
    ok = (std::fclose(file) == 0) && ok;

    if (ok) {
        // The new file takes over the permissions of the one it replaces.
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::is_regular_file(old))
            fs::permissions(temporary, old.permissions(), ec);
        fs::rename(temporary, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return false;
    }
    // Makes the rename itself durable; a failure here does not undo the save.
    syncFolder(target.parent_path());
    return true;
}

} // namespace files
