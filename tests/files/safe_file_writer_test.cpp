#include "file_test_doubles.h"
#include "files/safe_file_writer.h"
#include "save_error_names.h"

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
