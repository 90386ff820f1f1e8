#pragma once

#include "save_target.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace files {

// Why a save did not happen. In every case the target is as it was before.
enum class SaveError {
    NoFileName,           // the chosen path, or the path a link there holds, ends in a folder
    PathUnusable,         // the system cannot look at the path: a name longer than it takes, a
                          // folder on the way that may not be searched or is a file
    LinkLoop,             // the links from the chosen path run in a loop
    TargetNotRegularFile, // a folder, a named pipe or a device lies there
    TargetNotWritable,    // the file there may not be written by the user
    FolderNotWritable,    // the target's folder is missing or takes no new file
    NoTemporaryName,      // every name tried for the temporary file was taken
    WriteFailed,          // writing the temporary file, or putting it on the disk, failed
    ReplaceFailed,        // the temporary file could not be renamed to the target
};

// The reason in words for a maintainer (English); the user is told only to
// check the name and folder.
const char* saveErrorText(SaveError error);

// The line the diagnostics note for a save of `target` that failed: the
// path, the reason, and the system's own words for it when there are any.
std::string saveFailureText(const std::filesystem::path& target, SaveError error,
                            const std::string& systemText = {});

// Gives the closed file `from` the first of `names` (in its folder) that is
// free at that moment, never replacing a file, and puts the new name on the
// disk. The name it got; nothing when every name was taken or the rename
// failed otherwise, with `from` left as it was.
std::optional<std::filesystem::path> renameToFreeName(const std::filesystem::path& from,
                                                      std::span<const std::filesystem::path> names);

// Writes a file so that it is either complete or not changed at all: the
// bytes go to a temporary file with a short name in the same folder, which is
// flushed to disk and only then renamed over the target. On any failure the
// temporary file is removed and an existing target keeps its old content; a
// new target is not created.
//
// A link is followed to the file it names, also when that does not exist
// yet; a loop of links is refused. What is there must be a regular file that
// the user may write, else the save is refused without touching it. The new
// file keeps the permissions of the old one and, as far as the process may
// set them, its owner and group.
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

    // Nothing when `target` now holds exactly `bytes`, else why not; then
    // `systemText`, if given, holds the system's own words for the failure
    // (empty where it gave none).
    [[nodiscard]] std::optional<SaveError> write(const std::filesystem::path& target, std::string_view bytes,
                                                 std::string* systemText = nullptr) const;

    // Writes `bytes` as a new file under the first of `names` (all in one
    // folder) that is free at the moment the file is put there, in the same
    // way: no file is ever replaced, also when another program takes a name
    // at that moment. The name it got; nothing when the file could not be
    // written or every name was taken.
    [[nodiscard]] std::optional<std::filesystem::path> writeNew(std::span<const std::filesystem::path> names,
                                                                std::string_view bytes) const;

private:
    std::optional<SaveError> writeTo(const std::filesystem::path& target, std::string_view bytes,
                                     std::string& systemText) const;
    // Writes `bytes` into a new temporary file in `folder`, put on the disk
    // and closed; sets `temporary` to its name. Why not, on failure (the
    // temporary file then removed, the system's words in `systemText`).
    std::optional<SaveError> writeTemporary(const std::filesystem::path& folder, std::string_view bytes,
                                            const TargetCheck* takeOver, std::filesystem::path& temporary,
                                            std::string& systemText) const;

    WriteFunction m_write;
};

} // namespace files
