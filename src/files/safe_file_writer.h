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

// Why a save did not happen. In every case but RewriteFailed the target is
// as it was before.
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
    DiskFull,             // the disk, or the user's share of it, is full
    ReplaceFailed,        // the temporary file could not be renamed to the target
    TargetNotReadable,    // the file must be written in place (a second name, or an owner a new file
                          // could not have) but may not be read, so no copy of it can be kept first
    RewriteFailed,        // writing in place failed and the old content could not be written back:
                          // it is kept in the copy beside the file (kInPlaceCopySuffix)
};

// The name of the copy of a file's old content kept beside it while the
// file is written in place: the file's name and this.
inline constexpr const char* kInPlaceCopySuffix = ".zintu-sicherung";

// The reason in words for a maintainer (English).
const char* saveErrorText(SaveError error);

// The reason in German for the player, one sentence: what lies in the way
// and, where it helps, what to do.
const char* saveErrorSentence(SaveError error);

// What a command line says of a file it could not write: the file and the
// reason, one line ("Die Datei „…“ konnte nicht geschrieben werden. …").
std::string notWrittenLine(const std::filesystem::path& target, SaveError error);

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
// file keeps the permissions, the owner and the group of the old one.
//
// A file that a new one cannot stand in for is written in place instead, as
// careful editors do: one with a second name (a hard link), which a rename
// would split, and one whose owner or group the process may not give a new
// file (another user's file that this user may write). First a copy of its
// old content is written beside it (its name and kInPlaceCopySuffix, or a
// short hidden name) and put on the disk, then the file itself is written,
// cut to its new length and put on the disk, and the copy is removed. On a
// failure the old content is written back from the copy; only when that
// fails too does the copy stay (RewriteFailed). A file that may not be read
// cannot be copied and is refused (TargetNotReadable).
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
    // With `takeOver`, the new file takes over the old one's owner and
    // mode; where its owner cannot be handed on, nothing is written and
    // `ownerKept` is false.
    std::optional<SaveError> writeTemporary(const std::filesystem::path& folder, std::string_view bytes,
                                            const TargetCheck* takeOver, std::filesystem::path& temporary,
                                            std::string& systemText, bool& ownerKept) const;
    // Writes `bytes` into the file at `target` itself, after a copy of it.
    std::optional<SaveError> rewriteInPlace(const std::filesystem::path& target, std::string_view bytes,
                                            const ReplacedFile& replaced, std::string& systemText) const;

    WriteFunction m_write;
};

} // namespace files
