#include "journal_lock.h"

#include <windows.h>

namespace files {

namespace {

// The lock file open without sharing: no other open of it succeeds until
// the handle is closed, which the system does when the process ends.
class ExclusiveFileLock : public JournalLock {
public:
    explicit ExclusiveFileLock(HANDLE handle) : m_handle(handle) {}
    ~ExclusiveFileLock() override { CloseHandle(m_handle); }
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    HANDLE m_handle;
};

} // namespace

std::unique_ptr<JournalLock> holdJournalLock(const std::filesystem::path& path, LockOutcome& outcome) {
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // A lock file that may not be written (a read-only folder or share, the
    // read-only attribute) holds others off just as well opened for reading.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        handle = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        outcome =
            GetLastError() == ERROR_SHARING_VIOLATION ? LockOutcome::HeldElsewhere : LockOutcome::Unusable;
        return nullptr;
    }
    outcome = LockOutcome::Held;
    return std::make_unique<ExclusiveFileLock>(handle);
}

} // namespace files
