#include "safe_file_writer.h"

#include "disk_sync.h"
#include "save_target.h"

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace files {

namespace {

namespace fs = std::filesystem;

// A chain of more links than this is taken for a loop, as the system does.
constexpr int kMaxLinks = 40;
// Attempts at a temporary name before the save gives up.
constexpr int kMaxNameAttempts = 100;

bool writeWithStdio(std::FILE* file, std::string_view block) {
    return std::fwrite(block.data(), 1, block.size(), file) == block.size();
}

// The file a save to `chosen` writes: a link is followed to the file it
// names, a relative one from the link's own folder, through any chain of
// links, also when the last one names nothing yet. Empty for a loop and for
// a path the system cannot look at.
std::optional<fs::path> followLinks(fs::path path) {
    for (int links = 0;; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (status.type() == fs::file_type::not_found)
            return path;
        if (ec)
            return std::nullopt;
        if (status.type() != fs::file_type::symlink)
            return path;
        if (links == kMaxLinks)
            return std::nullopt;
        const fs::path content = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = content.is_absolute() ? content : path.parent_path() / content;
    }
}

// A short hidden name, so that a temporary file fits wherever its target
// does, whatever the target's own name; created exclusively, so a clash
// only costs another attempt.
std::string temporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string name = ".zintu-";
    for (int i = 0; i < 6; ++i)
        name.push_back(kLetters[generator() % (sizeof kLetters - 1)]);
    return name;
}

} // namespace

SafeFileWriter::SafeFileWriter() : m_write(writeWithStdio) {}

SafeFileWriter::SafeFileWriter(WriteFunction write) : m_write(write ? std::move(write) : writeWithStdio) {}

bool SafeFileWriter::write(const fs::path& chosen, std::string_view bytes) const {
    if (chosen.filename().empty())
        return false;
    const std::optional<fs::path> target = followLinks(chosen);
    if (!target || target->filename().empty())
        return false;
    const TargetCheck check = checkSaveTarget(*target);
    if (check.kind == TargetKind::Refused)
        return false;

    const fs::path folder = target->parent_path();
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < kMaxNameAttempts && !file; ++attempt) {
        temporary = folder / temporaryName();
        bool nameTaken = false;
        file = createNewFile(temporary, nameTaken);
        if (!file && !nameTaken)
            return false; // the folder is missing or not writable
    }
    if (!file)
        return false;
    if (check.kind == TargetKind::WritableFile)
        takeOverFrom(check.replaced, file);

    bool ok = true;
    for (std::size_t pos = 0; ok && pos < bytes.size(); pos += kBlockSize)
        ok = m_write(file, bytes.substr(pos, kBlockSize));
    ok = ok && flushToDisk(file);
    ok = (std::fclose(file) == 0) && ok;

    std::error_code ec;
    if (ok) {
        fs::rename(temporary, *target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return false;
    }
    // Makes the rename itself durable; a failure here does not undo the save.
    syncFolder(folder);
    return true;
}

} // namespace files
