#pragma once

// Runs a piece of a test in a forked child: to give it a time limit (a call
// that may block for ever) or another user (the tests run as root in CI).

#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// The user and group "nobody", which may write only where everyone may.
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

struct ChildOutcome {
    bool ended = false; // false: killed at the time limit
    int exitCode = -1;  // the child's exit code when it ended normally
};

// Runs `body` in a forked child and waits up to `limit` for it; a child that
// is still running then is killed. Inside the child, gtest's EXPECT macros
// may be used: the exit code is 1 when any of them failed in the child
// (which prints their messages), else 0.
inline ChildOutcome runInChild(const std::function<void()>& body,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot fork";
        return {};
    }
    if (child == 0) {
        // The parent's failures so far are in the record too: count only
        // the child's own.
        const ::testing::TestResult& record =
            *::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int earlier = record.total_part_count();
        body();
        bool failed = false;
        for (int i = earlier; i < record.total_part_count(); ++i)
            failed = failed || record.GetTestPartResult(i).failed();
        std::fflush(nullptr);
        ::_exit(failed ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ChildOutcome outcome;
    outcome.ended = WIFEXITED(status);
    outcome.exitCode = outcome.ended ? WEXITSTATUS(status) : -1;
    return outcome;
}

// In a child run as root: becomes the unprivileged user for good. A process
// that is not root already is one. False (with a failure) when that fails.
inline bool dropRootPrivileges() {
    if (::geteuid() != 0)
        return true;
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedGroup) == 0 &&
                         ::setuid(kUnprivilegedUser) == 0 && ::geteuid() != 0;
    if (!dropped)
        ADD_FAILURE() << "cannot become the unprivileged user";
    return dropped;
}

} // namespace testing_support
