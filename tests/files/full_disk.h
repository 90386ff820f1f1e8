#pragma once

// A real full disk for a piece of a test, on POSIX systems: a file system of
// 64 KB, already full, mounted over a folder in a mount namespace of a
// forked child's own, so that nothing outside the child sees it.

#include "child_process.h"
#include "file_test_doubles.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

// The exit code of a child that could not make a full disk of its own.
inline constexpr int kNoFullDisk = 77;

// Runs `body` in a child with `folder` on a full disk that holds one file,
// "alt.txt" with the bytes "old permanence". Only root may mount; false when
// that cannot be had here (the caller skips its test).
inline bool onAFullDisk(const std::filesystem::path& folder, const std::function<void()>& body) {
    const ChildOutcome outcome = runInChild([&] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("zintu-voll", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(kNoFullDisk);
        writeBytes(folder / "alt.txt", "old permanence");
        std::FILE* filler = std::fopen((folder / "fuellung").c_str(), "wb");
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        body();
    });
    EXPECT_TRUE(outcome.ended);
    if (outcome.exitCode == kNoFullDisk)
        return false;
    EXPECT_EQ(outcome.exitCode, 0) << "see the failures of the child above";
    return true;
}

} // namespace testing_support
