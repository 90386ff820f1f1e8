#include "file_test_doubles.h"
#include "files/safe_file_writer.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

using files::SafeFileWriter;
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

} // namespace

TEST(SafeFileWriter, CreatesAndReplacesCompletely) {
    TempFolder folder;
    const auto target = folder / "perm.txt";
    ASSERT_TRUE(SafeFileWriter().write(target, kNewContent));
    EXPECT_EQ(readBytes(target), kNewContent);

    ASSERT_TRUE(SafeFileWriter().write(target, "short"));
    EXPECT_EQ(readBytes(target), "short");
    EXPECT_EQ(folder.names(), std::set<std::string>{"perm.txt"});
}

TEST(SafeFileWriter, FailureHalfWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto target = folder / "perm.txt";
    writeBytes(target, "old permanence");

    EXPECT_FALSE(failingHalfWay().write(target, kNewContent));
    EXPECT_EQ(readBytes(target), "old permanence");
    EXPECT_EQ(folder.names(), std::set<std::string>{"perm.txt"});
}

TEST(SafeFileWriter, NewFileThatFailsLeavesNothing) {
    TempFolder folder;
    EXPECT_FALSE(failingHalfWay().write(folder / "perm.txt", kNewContent));
    EXPECT_TRUE(folder.names().empty());
}

TEST(SafeFileWriter, TargetThatCannotBeWrittenFailsCleanly) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a folder");
    EXPECT_FALSE(SafeFileWriter().write(folder / "missing" / "perm.txt", "x"));
    EXPECT_FALSE(SafeFileWriter().write(folder / "a folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
    EXPECT_EQ(folder.names(), std::set<std::string>{"a folder"});
}

TEST(SafeFileWriter, ReplacesTheFileBehindALink) {
    TempFolder folder;
    writeBytes(folder / "real.txt", "old");
    std::filesystem::create_symlink("real.txt", folder / "link.txt");

    ASSERT_TRUE(SafeFileWriter().write(folder / "link.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readBytes(folder / "real.txt"), "new");
}
