#include "save_target.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace files {

namespace {

// Only root may give a file away; any user may pass a file of their own to
// a group they are in.
bool canHandOn(uid_t owner, gid_t group) {
    if (::geteuid() == 0)
        return true;
    if (owner != ::geteuid())
        return false;
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

} // namespace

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
    return {TargetKind::WritableFile,
            {opened.st_mode & 07777u, opened.st_uid, opened.st_gid, opened.st_nlink,
             canHandOn(opened.st_uid, opened.st_gid)}};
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

bool takeOverFrom(const ReplacedFile& replaced, std::FILE* file) {
    const int fd = ::fileno(file);
    const auto owner = static_cast<uid_t>(replaced.owner);
    const auto group = static_cast<gid_t>(replaced.group);
    // Only root may give a file away; any user may pass it to a group of
    // their own.
    const bool handedOn = ::fchown(fd, owner, group) == 0;
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(fd, static_cast<mode_t>(replaced.permissions));
    return handedOn;
}

std::FILE* openInPlace(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    std::FILE* file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "r+b") : nullptr;
    if (file == nullptr)
        ::close(fd);
    return file;
}

bool cutTo(std::FILE* file, std::uint64_t size) {
    return std::fflush(file) == 0 && ::ftruncate(::fileno(file), static_cast<off_t>(size)) == 0;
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
