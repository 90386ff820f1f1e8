/*
 * Two per-thread records are consulted, and the text prefers Win32's: unless both are cleared
 * first, an old Win32 code hides a newer errno.
 */
#include "system_error.h"

#include <cerrno>
#include <system_error>
#include <windows.h>

namespace files {

void clearSystemError() {
    SetLastError(0);
    errno = 0;
}

std::string lastSystemErrorText() {
    // The C runtime's calls (fwrite, fclose) leave errno; Win32's their own.
    const DWORD win32Error = GetLastError();
    // Both codes are copied before the message is built, since that work may change them.
    const int error = errno;
    if (win32Error != 0)
        return std::system_category().message(static_cast<int>(win32Error));
    return error == 0 ? std::string() : std::generic_category().message(error);
}

bool lastSystemErrorIsDiskFull() {
    const DWORD win32Error = GetLastError();
    return win32Error == ERROR_DISK_FULL || win32Error == ERROR_HANDLE_DISK_FULL || errno == ENOSPC;
}

} // namespace files
