// A small file read whole: the bound on its size, a file that is no regular
// file, and a file longer than one read.
#include "files/regular_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using files::WholeFile;

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("zintu-regular-file-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path fileOf(const std::string& bytes) const {
        const std::filesystem::path path = m_folder / "datei.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path m_folder;
};

TEST_F(RegularFileTest, ReadsAFileUpToTheBoundAndRefusesALargerOne) {
    const std::string bytes = "Zintu-System 1\nname=Rot\n";
    const WholeFile exact = files::readWholeRegularFile(fileOf(bytes), bytes.size());
    EXPECT_EQ(exact.outcome, WholeFile::Outcome::Read);
    EXPECT_EQ(exact.bytes, bytes);
    EXPECT_EQ(exact.size, bytes.size());

    const WholeFile larger = files::readWholeRegularFile(fileOf(bytes), bytes.size() - 1);
    EXPECT_EQ(larger.outcome, WholeFile::Outcome::TooLarge);
    EXPECT_TRUE(larger.bytes.empty());

    const WholeFile empty = files::readWholeRegularFile(fileOf(""), 10);
    EXPECT_EQ(empty.outcome, WholeFile::Outcome::Read);
    EXPECT_EQ(empty.bytes, "");
}

TEST_F(RegularFileTest, ReadsAFileOfManyBlocksWhole) {
    std::string bytes;
    for (int i = 0; bytes.size() < 300'000; ++i)
        bytes += std::to_string(i % 37) + "\n";
    const WholeFile read = files::readWholeRegularFile(fileOf(bytes), 1'000'000);
    EXPECT_EQ(read.outcome, WholeFile::Outcome::Read);
    EXPECT_EQ(read.bytes, bytes);
}

TEST_F(RegularFileTest, AFolderOrAMissingFileCannotBeOpened) {
    EXPECT_EQ(files::readWholeRegularFile(m_folder, 100).outcome, WholeFile::Outcome::CannotOpen);
    EXPECT_EQ(files::readWholeRegularFile(m_folder / "fehlt.txt", 100).outcome,
              WholeFile::Outcome::CannotOpen);
}

} // namespace
