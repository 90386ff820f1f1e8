#pragma once

// The hold of one running program on a journal, one implementation per
// platform (journal_lock_posix.cpp, journal_lock_win32.cpp). The hold is
// taken on a lock file of its own beside the journal, not on the journal,
// which is replaced by a rename; the system lets go of it when the process
// ends in any way, a kill included.

#include <filesystem>
#include <memory>

namespace files {

class JournalLock {
public:
    virtual ~JournalLock() = default;
};

enum class LockOutcome {
    Held,          // this process holds the lock now
    HeldElsewhere, // another running program (or another hold in this one) has it
    Unusable,      // the lock file cannot be created or opened
};

// Takes the lock file `path` (created when missing) for this process alone,
// without waiting. The hold lasts as long as the returned object; null
// unless `outcome` is Held.
std::unique_ptr<JournalLock> holdJournalLock(const std::filesystem::path& path, LockOutcome& outcome);

} // namespace files
