#include "save_target.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

TargetCheck checkSaveTarget(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {errno == ENOENT ? TargetKind::Missing : TargetKind::Unusable, {}};
    // A folder, a named pipe or a device is never replaced by a file, and
    // is not even opened: that could block or act on the device.
    if (!S_ISREG(st.st_mode))
        return {TargetKind::NotRegularFile, {}};
    // Opening the file for writing (without changing it) asks the system
    // itself whether the user may write it; replacing the file would need
    // only the folder's permission.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {TargetKind::NotWritable, {}};
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    ::close(fd);
    if (!regular)
        return {TargetKind::NotRegularFile, {}};
    return {TargetKind::WritableFile, {opened.st_mode & 07777u, opened.st_uid, opened.st_gid}};
}

std::FILE* createNewFile(const std::filesystem::path& path, bool& nameTaken) {
    nameTaken = false;
    // 0666 less the process's umask, as for any new file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        nameTaken = errno == EEXIST;
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(path.c_str());
    }
    return file;
}

void takeOverFrom(const ReplacedFile& replaced, std::FILE* file) {
    const int fd = ::fileno(file);
    const auto owner = static_cast<uid_t>(replaced.owner);
    const auto group = static_cast<gid_t>(replaced.group);
    // Only root may give a file away; any user may pass it to a group of
    // their own. Whatever is refused stays this process's.
    if (::fchown(fd, owner, group) != 0 && ::fchown(fd, static_cast<uid_t>(-1), group) != 0) {
        // neither could be set
    }
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(fd, static_cast<mode_t>(replaced.permissions));
}

bool replaceFile(const std::filesystem::path& written, const std::filesystem::path& target) {
    // rename() is atomic within a file system; the folder's sync after it
    // (syncFolder) puts it on the disk.
    return std::rename(written.c_str(), target.c_str()) == 0;
}

} // namespace files

namespace files {

bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool& nameTaken) {
    // A second name first, which fails when the name is there, then the old
    // one goes: every file system the program keeps its journals on has hard
    // links. Between the two steps the file has both names.
    nameTaken = false;
    if (::link(from.c_str(), to.c_str()) != 0) {
        nameTaken = errno == EEXIST;
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

} // namespace files
