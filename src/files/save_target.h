#pragma once

// What the safe save asks of the system, one implementation per platform
// (save_target_posix.cpp, save_target_win32.cpp): a look at the file a save
// replaces, a new file that no other has the name of, the owner and
// permissions handed on to it, the replacement in one step, and a file
// opened to be written in place.

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace files {

// What the new file takes over from the one it replaces.
struct ReplacedFile {
    std::uint32_t permissions = 0; // the mode bits
    std::int64_t owner = -1;       // user id; -1 where the system has none
    std::int64_t group = -1;       // group id; -1 where the system has none
    // The names the file has (hard links): a file put in its place would
    // take only the one saved to, and the others would keep the old file.
    std::uint64_t links = 1;
    // Whether a new file of this process can have the file's owner and
    // group: not when another user owns it (and the process may not give
    // a file away) or its group is none of the process's.
    bool ownerCanBeHandedOn = true;
};

enum class TargetKind {
    Missing,        // nothing there: the save creates the file
    WritableFile,   // a regular file the user may write: the save replaces it
    NotRegularFile, // a folder, a named pipe, a device, ...: never replaced
    NotWritable,    // a regular file the user may not write
    Unusable,       // the system cannot look at the path
};

struct TargetCheck {
    TargetKind kind = TargetKind::Unusable;
    ReplacedFile replaced; // for a WritableFile
};

// Looks at what lies at `path` (a link there is not followed any more)
// without changing it and without waiting for anything.
TargetCheck checkSaveTarget(const std::filesystem::path& path);

// Creates `path` for binary writing unless an entry of that name exists.
// Null on failure; `nameTaken` then tells a clash from other failures.
std::FILE* createNewFile(const std::filesystem::path& path, bool& nameTaken);

// Gives a new file the permissions of the file it replaces and, as far as
// the process may set them, its owner and group. False when the owner or
// the group could not be handed on.
bool takeOverFrom(const ReplacedFile& replaced, std::FILE* file);

// Opens the regular file at `path` for reading and writing in place, from
// its start, without cutting it. Null on failure.
std::FILE* openInPlace(const std::filesystem::path& path);

// Cuts the open file (flushed) to `size` bytes, or lengthens it to them.
bool cutTo(std::FILE* file, std::uint64_t size);

// Puts the closed file `written` in the place of `target` in one step, in the
// same folder: whoever looks finds either the old file or the new one, never
// a part. A file at the target is replaced; a folder there is not. False, with
// both left as they were, on failure.
bool replaceFile(const std::filesystem::path& written, const std::filesystem::path& target);

// Gives the closed file `from` the new name `to` in the same folder in one
// step, unless an entry of that name exists (a dangling link included):
// nothing is ever replaced, also when another program takes the name at the
// same moment. False on failure, with `from` left as it was; `nameTaken`
// then tells a clash from other failures.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool& nameTaken);

} // namespace files
