#include "journal_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace files {

namespace {

// flock, not fcntl: a flock belongs to the open file, so that two holds in
// one process exclude each other too, and it is not handed on to a program
// started from this one (the descriptor is closed on exec).
class FlockLock : public JournalLock {
public:
    explicit FlockLock(int descriptor) : m_descriptor(descriptor) {}
    ~FlockLock() override { ::close(m_descriptor); }
    FlockLock(const FlockLock&) = delete;
    FlockLock& operator=(const FlockLock&) = delete;

private:
    int m_descriptor;
};

} // namespace

std::unique_ptr<JournalLock> holdJournalLock(const std::filesystem::path& path, LockOutcome& outcome) {
    outcome = LockOutcome::Unusable;
    constexpr int kFlags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    // A lock file that may not be written (a folder or a file system that
    // is read-only, a file of another user) can be locked all the same:
    // flock needs no write access.
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        descriptor = ::open(path.c_str(), O_RDONLY | kFlags);
    if (descriptor < 0)
        return nullptr;
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        outcome = errno == EWOULDBLOCK ? LockOutcome::HeldElsewhere : LockOutcome::Unusable;
        ::close(descriptor);
        return nullptr;
    }
    outcome = LockOutcome::Held;
    return std::make_unique<FlockLock>(descriptor);
}

} // namespace files
