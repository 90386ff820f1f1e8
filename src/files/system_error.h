#pragma once

// The system's own words for why a call failed, for the diagnostics; one
// implementation per platform (system_error_posix.cpp, system_error_win32.cpp).

#include <string>

namespace files {

// Forgets the last failure the system reported to this thread, so that
// lastSystemErrorText() after a call speaks of that call only.
void clearSystemError();

// The last failure the system reported to this thread (errno; on Windows the
// last Win32 error, else errno), as the system words it; empty when it
// reported none since clearSystemError().
std::string lastSystemErrorText();

// Whether that last failure was a full disk, or the user's share of it used
// up (ENOSPC, EDQUOT; on Windows ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL).
bool lastSystemErrorIsDiskFull();

} // namespace files
