// Reading what is no regular file on POSIX systems: named pipes and devices.
#include "child_process.h"
#include "file_test_doubles.h"
#include "files/permanence_reader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <utility>

using files::ReadResult;
using files::ReadStatus;

TEST(PermanenceReader, ReadsOnlyRegularFilesAndNeverWaits) {
    // A named pipe that nobody writes would block in opening it, /dev/zero
    // would give one endless item: both are unusable at once. Each read runs
    // in a child with a time limit, so that a reader that blocks fails the
    // test instead of hanging it.
    namespace fs = std::filesystem;
    testing_support::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0644), 0);
    fs::create_symlink(folder / "pipe.txt", folder / "link to pipe.txt");
    fs::create_symlink("/dev/zero", folder / "link to zero.txt");
    fs::create_directory(folder / "folder.txt");
    const std::pair<std::string, fs::path> cases[] = {
        {"named pipe nobody writes", folder / "pipe.txt"},
        {"link to that pipe", folder / "link to pipe.txt"},
        {"endless device", "/dev/zero"},
        {"link to the endless device", folder / "link to zero.txt"},
        {"empty device", "/dev/null"},
        {"folder", folder / "folder.txt"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        const testing_support::ChildOutcome outcome = testing_support::runInChild(
            [&] {
                const ReadResult result = files::readPermanenceFile(path);
                EXPECT_EQ(result.status, ReadStatus::Unusable);
                EXPECT_FALSE(result.headerAccepted);
            },
            std::chrono::seconds(5));
        EXPECT_TRUE(outcome.ended) << "the reader did not return";
        EXPECT_TRUE(!outcome.ended || outcome.exitCode == 0) << "see the failures of the child above";
    }
}
