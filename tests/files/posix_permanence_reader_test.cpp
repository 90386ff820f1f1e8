// Reading what is no regular file on POSIX systems (named pipes and devices),
// a sparse file too large for a permanence, and a file of /proc.
#include "child_process.h"
#include "file_test_doubles.h"
#include "files/import/permanence_import.h"
#include "files/permanence_reader.h"
#include "files/regular_file.h"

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

// A 2 GB file that begins as a permanence (sparse, so that it costs no disk)
// is refused by its size before it is read, in a moment, as the importer
// refuses it.
TEST(PermanenceReader, AFileTooLargeIsRefusedByItsSizeUnread) {
    namespace fs = std::filesystem;
    testing_support::TempFolder folder;
    const fs::path path = folder / "gross.txt";
    testing_support::writeBytes(path, "Spielbank Betvoyager\r\nTisch unbekannt\r\nam\r\nW\r\n 17 \r\n");
    fs::resize_file(path, 2'000'000'000ull);
    const testing_support::ChildOutcome outcome = testing_support::runInChild(
        [&] {
            const ReadResult result = files::readPermanenceFile(path);
            EXPECT_EQ(result.status, ReadStatus::InvalidFormat);
            EXPECT_TRUE(result.spins.empty());
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(outcome.ended);
    EXPECT_TRUE(!outcome.ended || outcome.exitCode == 0) << "see the failures of the child above";
}

// A file whose size says nothing of what it gives (as the files of /proc
// say 0 and give lines) is one that changed while it was read, at every
// read: neither the window nor the importer takes it.
TEST(PermanenceReader, AFileThatGivesMoreThanItsSizeIsNotTaken) {
    EXPECT_EQ(files::readPermanenceFile("/proc/self/status").status, ReadStatus::Unusable);
    const files::ImportResult imported = files::importPermanenceFile("/proc/self/status");
    EXPECT_EQ(imported.refusal, files::kFileChangingText);
}
