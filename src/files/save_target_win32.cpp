#include "save_target.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace files {

TargetCheck checkSaveTarget(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return {TargetKind::Missing, {}};
    if (ec)
        return {TargetKind::Unusable, {}};
    if (status.type() != std::filesystem::file_type::regular)
        return {TargetKind::NotRegularFile, {}};
    // The read-only attribute refuses the save, whoever runs it (Wine as
    // root would write the file all the same).
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {TargetKind::Unusable, {}};
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return {TargetKind::NotWritable, {}};
    // Fails for a file whose access rights refuse the user and for one that
    // another program holds open without sharing it.
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        return {TargetKind::NotWritable, {}};
    ::_close(fd);
    return {TargetKind::WritableFile, {static_cast<std::uint32_t>(status.permissions()), -1, -1}};
}

std::FILE* createNewFile(const std::filesystem::path& path, bool& nameTaken) {
    nameTaken = false;
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        nameTaken = errno == EEXIST;
        return nullptr;
    }
    std::FILE* file = ::_fdopen(fd, "wb");
    if (file == nullptr) {
        ::_close(fd);
        ::_wremove(path.c_str());
    }
    return file;
}

// A file that may be written has no permission bits worth handing on here,
// and its owner is not the program's to set.
void takeOverFrom(const ReplacedFile&, std::FILE*) {}

bool replaceFile(const std::filesystem::path& written, const std::filesystem::path& target) {
    // Without MOVEFILE_COPY_ALLOWED: both lie in one folder, and a copy
    // would not be one step. Write-through returns only once the move is on
    // the disk.
    return MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           0;
}

} // namespace files

namespace files {

bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            bool& nameTaken) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
    nameTaken = false;
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0)
        return true;
    const DWORD error = GetLastError();
    nameTaken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    return false;
}

} // namespace files
