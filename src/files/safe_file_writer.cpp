#include "safe_file_writer.h"

#include "disk_sync.h"
#include "path_text.h"
#include "save_target.h"
#include "system_error.h"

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
// else why the path cannot be followed (and the system's words for it).
std::optional<SaveError> followLinks(fs::path& path, std::string& systemText) {
    for (int links = 0;; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path, ec);
        if (status.type() == fs::file_type::not_found)
            return std::nullopt;
        if (ec)
            systemText = ec.message();
        if (ec == std::errc::too_many_symbolic_link_levels)
            return SaveError::LinkLoop; // a loop among the folders on the way
        if (ec)
            return SaveError::PathUnusable;
        if (status.type() != fs::file_type::symlink)
            return std::nullopt;
        if (links == kMaxLinks)
            return SaveError::LinkLoop;
        const fs::path content = fs::read_symlink(path, ec);
        if (ec) {
            systemText = ec.message();
            return SaveError::PathUnusable;
        }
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

std::optional<SaveError> SafeFileWriter::write(const fs::path& chosen, std::string_view bytes,
                                               std::string* systemText) const {
    std::string text;
    const std::optional<SaveError> error = writeTo(chosen, bytes, text);
    if (error && systemText)
        *systemText = std::move(text);
    return error;
}

std::optional<SaveError> SafeFileWriter::writeTo(const fs::path& chosen, std::string_view bytes,
                                                 std::string& systemText) const {
    if (chosen.filename().empty())
        return SaveError::NoFileName;
    fs::path target = chosen;
    if (const std::optional<SaveError> error = followLinks(target, systemText))
        return error;
    if (target.filename().empty())
        return SaveError::NoFileName;
    clearSystemError();
    const TargetCheck check = checkSaveTarget(target);
    if (const std::optional<SaveError> error = refusal(check.kind)) {
        // Only a look that failed has the system's words; a folder there does not.
        if (check.kind == TargetKind::Unusable || check.kind == TargetKind::NotWritable)
            systemText = lastSystemErrorText();
        return error;
    }

    const fs::path folder = target.parent_path();
    fs::path temporary;
    if (const std::optional<SaveError> error = writeTemporary(
            folder, bytes, check.kind == TargetKind::WritableFile ? &check : nullptr, temporary, systemText))
        return error;
    clearSystemError();
    if (!replaceFile(temporary, target)) {
        systemText = lastSystemErrorText();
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
    std::string systemText;
    if (writeTemporary(folder, bytes, nullptr, temporary, systemText))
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
                                                        const TargetCheck* takeOver, fs::path& temporary,
                                                        std::string& systemText) const {
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < kMaxNameAttempts && !file; ++attempt) {
        temporary = folder / temporaryName();
        bool nameTaken = false;
        clearSystemError();
        file = createNewFile(temporary, nameTaken);
        if (!file && !nameTaken) {
            systemText = lastSystemErrorText();
            return SaveError::FolderNotWritable;
        }
    }
    if (!file)
        return SaveError::NoTemporaryName;
    if (takeOver)
        takeOverFrom(takeOver->replaced, file);

    clearSystemError();
    bool written = true;
    for (std::size_t pos = 0; written && pos < bytes.size(); pos += kBlockSize)
        written = m_write(file, bytes.substr(pos, kBlockSize));
    written = written && flushToDisk(file);
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        systemText = lastSystemErrorText();
        std::error_code ec;
        fs::remove(temporary, ec);
        return SaveError::WriteFailed;
    }
    return std::nullopt;
}

const char* saveErrorText(SaveError error) {
    switch (error) {
    case SaveError::NoFileName:
        return "the path names a folder, not a file";
    case SaveError::PathUnusable:
        return "the system cannot look at the path (a name too long, or a folder on the way that may not "
               "be searched or is a file)";
    case SaveError::LinkLoop:
        return "the links from the path run in a loop";
    case SaveError::TargetNotRegularFile:
        return "a folder, a named pipe or a device lies at the target";
    case SaveError::TargetNotWritable:
        return "the file there may not be written";
    case SaveError::FolderNotWritable:
        return "the target's folder is missing or takes no new file";
    case SaveError::NoTemporaryName:
        return "every name tried for the temporary file was taken";
    case SaveError::WriteFailed:
        return "writing the temporary file or putting it on the disk failed";
    case SaveError::ReplaceFailed:
        return "the temporary file could not be renamed to the target";
    }
    return "an unknown reason";
}

std::string saveFailureText(const std::filesystem::path& target, SaveError error,
                            const std::string& systemText) {
    std::string text = "saving \"" + utf8TextOf(target) + "\" failed: " + saveErrorText(error);
    if (!systemText.empty())
        text += " (" + systemText + ")";
    return text;
}

} // namespace files
