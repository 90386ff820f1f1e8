#include "save_target.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <vector>

// aclapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on

namespace files {

namespace {

// A new file belongs to the owner the process's token gives new objects.
// A file of another owner would change hands by a rename over it; the owner
// of a file is not the program's to set. Where either owner cannot be told
// (a file system without owners), the file is taken as the process's own.
bool ownedAsANewFileWouldBe(const std::filesystem::path& path) {
    PSID fileOwner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &fileOwner, nullptr,
                              nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return true;
    bool same = true;
    HANDLE token = nullptr;
    if (fileOwner && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        GetTokenInformation(token, TokenOwner, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size > 0 && GetTokenInformation(token, TokenOwner, buffer.data(), size, &size)) {
            const auto* owner = reinterpret_cast<const TOKEN_OWNER*>(buffer.data());
            same = EqualSid(owner->Owner, fileOwner) != 0;
        }
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return same;
}

} // namespace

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
    ReplacedFile replaced{static_cast<std::uint32_t>(status.permissions()), -1, -1};
    // NTFS has hard links too, and MoveFileEx, like ReplaceFile, puts a new
    // file under one of the names only.
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &info))
        replaced.links = info.nNumberOfLinks;
    ::_close(fd);
    replaced.ownerCanBeHandedOn = ownedAsANewFileWouldBe(path);
    return {TargetKind::WritableFile, replaced};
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
// and its owner is not the program's to set: checkSaveTarget said whether a
// new file has it anyway.
bool takeOverFrom(const ReplacedFile& replaced, std::FILE*) {
    return replaced.ownerCanBeHandedOn;
}

std::FILE* openInPlace(const std::filesystem::path& path) {
    const int fd = ::_wopen(path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::_fdopen(fd, "r+b");
    if (file == nullptr)
        ::_close(fd);
    return file;
}

bool cutTo(std::FILE* file, std::uint64_t size) {
    return std::fflush(file) == 0 && ::_chsize_s(::_fileno(file), static_cast<long long>(size)) == 0;
}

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
