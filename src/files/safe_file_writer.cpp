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

// Follows a link at `path` to the file it names, a relative one from the
// link's own folder, through any chain of links, also when the last one names
// nothing yet: `path` becomes the file a save writes. Nothing on success,
// else why the path cannot be followed.
std::optional<SaveError> followLinks(fs::path& path) {
    for (int links = 0;; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (status.type() == fs::file_type::not_found)
            return std::nullopt;
        if (ec == std::errc::too_many_symbolic_link_levels)
            return SaveError::LinkLoop; // a loop among the folders on the way
        if (ec)
            return SaveError::PathUnusable;
        if (status.type() != fs::file_type::symlink)
            return std::nullopt;
        if (links == kMaxLinks)
            return SaveError::LinkLoop;
        const fs::path content = fs::read_symlink(path, ec);
        if (ec)
            return SaveError::PathUnusable;
        path = content.is_absolute() ? content : path.parent_path() / content;
    }
}

// Why a save to what lies at the target is refused, if it is.
std::optional<SaveError> refusal(TargetKind kind) {
    switch (kind) {
    case TargetKind::Missing:
    case TargetKind::WritableFile:
        return std::nullopt;
    case TargetKind::NotRegularFile:
        return SaveError::TargetNotRegularFile;
    case TargetKind::NotWritable:
        return SaveError::TargetNotWritable;
    case TargetKind::Unusable:
        break;
    }
    return SaveError::PathUnusable;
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

std::optional<SaveError> SafeFileWriter::write(const fs::path& chosen, std::string_view bytes) const {
    if (chosen.filename().empty())
        return SaveError::NoFileName;
    fs::path target = chosen;
    if (const std::optional<SaveError> error = followLinks(target))
        return error;
    if (target.filename().empty())
        return SaveError::NoFileName;
    const TargetCheck check = checkSaveTarget(target);
    if (const std::optional<SaveError> error = refusal(check.kind))
        return error;

    const fs::path folder = target.parent_path();
    fs::path temporary;
    if (const std::optional<SaveError> error = writeTemporary(
            folder, bytes, check.kind == TargetKind::WritableFile ? &check : nullptr, temporary))
        return error;
    if (!replaceFile(temporary, target)) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return SaveError::ReplaceFailed;
    }
    // Makes the rename itself durable; a failure here does not undo the save.
    syncFolder(folder);
    return std::nullopt;
}

std::optional<fs::path> SafeFileWriter::writeNew(std::span<const fs::path> names,
                                                 std::string_view bytes) const {
    if (names.empty())
        return std::nullopt;
    const fs::path folder = names.front().parent_path();
    fs::path temporary;
    if (writeTemporary(folder, bytes, nullptr, temporary))
        return std::nullopt;
    const std::optional<fs::path> name = renameToFreeName(temporary, names);
    if (!name) {
        std::error_code ec;
        fs::remove(temporary, ec);
    }
    return name;
}

std::optional<fs::path> renameToFreeName(const fs::path& from, std::span<const fs::path> names) {
    for (const fs::path& name : names) {
        bool nameTaken = false;
        if (renameWithoutReplacing(from, name, nameTaken)) {
            syncFolder(from.parent_path());
            return name;
        }
        if (!nameTaken)
            break;
    }
    return std::nullopt;
}

std::optional<SaveError> SafeFileWriter::writeTemporary(const fs::path& folder, std::string_view bytes,
                                                        const TargetCheck* takeOver,
                                                        fs::path& temporary) const {
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < kMaxNameAttempts && !file; ++attempt) {
        temporary = folder / temporaryName();
        bool nameTaken = false;
        file = createNewFile(temporary, nameTaken);
        if (!file && !nameTaken)
            return SaveError::FolderNotWritable;
    }
    if (!file)
        return SaveError::NoTemporaryName;
    if (takeOver)
        takeOverFrom(takeOver->replaced, file);

    bool written = true;
    for (std::size_t pos = 0; written && pos < bytes.size(); pos += kBlockSize)
        written = m_write(file, bytes.substr(pos, kBlockSize));
    written = written && flushToDisk(file);
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return SaveError::WriteFailed;
    }
    return std::nullopt;
}

} // namespace files
