#include "file_test_doubles.h"
#include "files/safe_file_writer.h"
#include "save_error_names.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

using files::SafeFileWriter;
using files::SaveError;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

// Content spanning several blocks, so that a failure can strike half way.
const std::string kNewContent(3 * SafeFileWriter::kBlockSize + 100, 'n');

// Writes the first block completely and half of the second, then fails.
SafeFileWriter failingHalfWay() {
    auto blocks = std::make_shared<int>(0);
    return SafeFileWriter([blocks](std::FILE* file, std::string_view block) {
        if (++*blocks == 2) {
            std::fwrite(block.data(), 1, block.size() / 2, file);
            return false;
        }
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });
}

// For tests that do not need several blocks.
const std::string kShortContent = "new permanence";

} // namespace

TEST(SafeFileWriter, CreatesAndReplacesCompletely) {
    TempFolder folder;
    const auto target = folder / "perm.txt";
    ASSERT_EQ(SafeFileWriter().write(target, kNewContent), std::nullopt);
    EXPECT_EQ(readBytes(target), kNewContent);

    ASSERT_EQ(SafeFileWriter().write(target, "short"), std::nullopt);
    EXPECT_EQ(readBytes(target), "short");
    EXPECT_EQ(folder.names(), std::set<std::string>{"perm.txt"});
}

TEST(SafeFileWriter, FailureHalfWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto target = folder / "perm.txt";
    writeBytes(target, "old permanence");

    EXPECT_EQ(failingHalfWay().write(target, kNewContent), SaveError::WriteFailed);
    EXPECT_EQ(readBytes(target), "old permanence");
    EXPECT_EQ(folder.names(), std::set<std::string>{"perm.txt"});
}

TEST(SafeFileWriter, NewFileThatFailsLeavesNothing) {
    TempFolder folder;
    EXPECT_EQ(failingHalfWay().write(folder / "perm.txt", kNewContent), SaveError::WriteFailed);
    EXPECT_TRUE(folder.names().empty());
}

TEST(SafeFileWriter, TargetThatCannotBeWrittenFailsCleanly) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a folder");
    EXPECT_EQ(SafeFileWriter().write(folder / "missing" / "perm.txt", "x"), SaveError::FolderNotWritable);
    EXPECT_EQ(SafeFileWriter().write(folder / "a folder", "x"), SaveError::TargetNotRegularFile);
    EXPECT_EQ(SafeFileWriter().write(folder / "a folder/", "x"), SaveError::NoFileName);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
    EXPECT_EQ(folder.names(), std::set<std::string>{"a folder"});
}

TEST(SafeFileWriter, TargetThatBecomesAFolderDuringTheSaveLeavesNoTemporaryFile) {
    // Another program makes a folder, with a file in it, at the target while
    // the save writes: the rename cannot replace it.
    TempFolder folder;
    const auto target = folder / "perm.txt";
    const SafeFileWriter writer([&](std::FILE* file, std::string_view block) {
        std::filesystem::create_directory(target);
        writeBytes(target / "inside.txt", "x");
        return std::fwrite(block.data(), 1, block.size(), file) == block.size();
    });

    EXPECT_EQ(writer.write(target, kShortContent), SaveError::ReplaceFailed);
    EXPECT_EQ(folder.names(), std::set<std::string>{"perm.txt"});
    EXPECT_EQ(readBytes(target / "inside.txt"), "x");
}

// A file with a second name (a hard link) is written in place, after a copy
// of its old content beside it: both names keep one file, which holds the
// new bytes, whether they are longer or shorter than the old ones; the copy
// is gone afterwards. A write that fails half way leaves both names with
// the old content.
TEST(SafeFileWriter, AFileWithASecondNameKeepsItsLinks) {
    namespace fs = std::filesystem;
    const std::string longer(5 * SafeFileWriter::kBlockSize + 7, 'l');
    for (const std::string& content : {longer, std::string("kurz")}) {
        SCOPED_TRACE(content.size());
        TempFolder folder;
        const auto target = folder / "perm.txt";
        writeBytes(target, std::string(2 * SafeFileWriter::kBlockSize, 'o'));
        fs::create_hard_link(target, folder / "zweiter Name.txt");

        ASSERT_EQ(SafeFileWriter().write(target, content), std::nullopt);
        EXPECT_EQ(readBytes(target), content);
        EXPECT_EQ(readBytes(folder / "zweiter Name.txt"), content) << "the second name sees the new content";
        // One file under both names (hard_link_count is always 1 where the
        // C library's stat does not count links, as on Windows).
        EXPECT_TRUE(fs::equivalent(target, folder / "zweiter Name.txt"));
        EXPECT_EQ(folder.names(), (std::set<std::string>{"perm.txt", "zweiter Name.txt"})) << "no copy left";
    }

    TempFolder folder;
    const auto target = folder / "perm.txt";
    writeBytes(target, "old permanence");
    fs::create_hard_link(target, folder / "zweiter Name.txt");
    EXPECT_EQ(failingHalfWay().write(target, kNewContent), SaveError::WriteFailed);
    EXPECT_EQ(readBytes(target), "old permanence");
    EXPECT_EQ(readBytes(folder / "zweiter Name.txt"), "old permanence");
    EXPECT_TRUE(fs::equivalent(target, folder / "zweiter Name.txt"));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"perm.txt", "zweiter Name.txt"}));
}

// A write that fails for a full disk says so, in the temporary file as in a
// file written in place; the old file stays in either case.
TEST(SafeFileWriter, AFullDiskIsNamedAndTheOldFileStays) {
    const SafeFileWriter diskFull([](std::FILE*, std::string_view) {
        errno = ENOSPC; // as the system says it when the write reaches the disk
        return false;
    });
    for (const bool secondName : {false, true}) {
        SCOPED_TRACE(secondName ? "written in place" : "through a temporary file");
        TempFolder folder;
        const auto target = folder / "perm.txt";
        writeBytes(target, "old permanence");
        std::set<std::string> names{"perm.txt"};
        if (secondName) {
            std::filesystem::create_hard_link(target, folder / "zweiter Name.txt");
            names.insert("zweiter Name.txt");
        }
        EXPECT_EQ(diskFull.write(target, kNewContent), SaveError::DiskFull);
        EXPECT_EQ(readBytes(target), "old permanence");
        EXPECT_EQ(folder.names(), names);
    }
    EXPECT_STREQ(
        files::saveErrorSentence(SaveError::DiskFull),
        "Der Datentr\u00E4ger ist voll. Bitte Platz schaffen oder einen anderen Ordner w\u00E4hlen.");
}
