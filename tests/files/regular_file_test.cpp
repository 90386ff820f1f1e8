// A small file read whole: the bound on its size, a file that is no regular
// file, a file longer than one read, and a file that another program changes
// while it is read.
#include "files/regular_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

// How another program changes a file while it is read, after the first
// piece of it was read.
struct Change {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
    bool noticed;
};

const Change kChanges[] = {
    {"cut short", [](const std::filesystem::path& path) { std::filesystem::resize_file(path, 30); }, true},
    {"cut to nothing", [](const std::filesystem::path& path) { std::filesystem::resize_file(path, 0); },
     true},
    {"grown", [](const std::filesystem::path& path) { std::ofstream(path, std::ios::app) << " 17 \r\n"; },
     true},
    {"rewritten in place, same size",
     [](const std::filesystem::path& path) {
         {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(5);
             file << "XX";
         }
         // A clock tick may hold both writes: the time says it all the same.
         std::filesystem::last_write_time(path,
                                          std::filesystem::last_write_time(path) + std::chrono::hours(1));
     },
     true},
    {"left alone", [](const std::filesystem::path&) {}, false},
};

std::string someLines() {
    std::string bytes;
    for (int i = 1; i <= 40; ++i)
        bytes += " " + std::to_string(i % 36 + 1) + " \r\n";
    return bytes;
}

TEST_F(RegularFileTest, AFileChangedWhileItIsReadSaysSo) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = fileOf(someLines());
        const std::unique_ptr<files::FileByteSource> file = files::openRegularFile(path);
        ASSERT_TRUE(file);
        char buffer[64];
        ASSERT_EQ(file->read(buffer, 10), 10u);
        c.change(path);
        while (file->read(buffer, sizeof buffer) > 0) {
        }
        EXPECT_FALSE(file->failed());
        EXPECT_EQ(file->changed(), c.noticed);
    }
}

// The real file, changed by "another program" once its first piece is read:
// the hook runs in the middle of the read, as that program would.
class ChangedOnce : public files::FileByteSource {
public:
    ChangedOnce(std::filesystem::path path, std::function<void(const std::filesystem::path&)> change)
        : m_path(std::move(path)), m_file(files::openRegularFile(m_path)), m_change(std::move(change)) {}
    std::uint64_t size() const override { return m_file->size(); }
    bool failed() const override { return m_file->failed(); }
    bool changed() const override { return m_file->changed(); }
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t n = m_file->read(buffer, std::min<std::size_t>(capacity, 10));
        if (m_change) {
            m_change(m_path);
            m_change = nullptr;
        }
        return n;
    }

private:
    std::filesystem::path m_path;
    std::unique_ptr<files::FileByteSource> m_file;
    std::function<void(const std::filesystem::path&)> m_change;
};

// A file that changed while it was read is read again, as it is now; one
// that never holds still is refused, never taken as a part.
TEST_F(RegularFileTest, AFileChangedWhileItIsReadIsReadAgainOrRefused) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = fileOf(someLines());
        int opened = 0;
        const WholeFile once = files::readWholeFile(
            [&]() -> std::unique_ptr<files::FileByteSource> {
                ++opened;
                if (opened == 1)
                    return std::make_unique<ChangedOnce>(path, c.change);
                return files::openRegularFile(path);
            },
            1'000'000);
        EXPECT_EQ(once.outcome, WholeFile::Outcome::Read);
        std::ifstream now(path, std::ios::binary);
        EXPECT_EQ(once.bytes, std::string(std::istreambuf_iterator<char>(now), {}))
            << "the file as it is now";
        EXPECT_EQ(opened, c.noticed ? 2 : 1);

        opened = 0;
        const WholeFile never = files::readWholeFile(
            [&]() -> std::unique_ptr<files::FileByteSource> {
                ++opened;
                fileOf(someLines()); // written anew, to be changed again while it is read
                return std::make_unique<ChangedOnce>(path, c.change);
            },
            1'000'000);
        if (c.noticed) {
            EXPECT_EQ(never.outcome, WholeFile::Outcome::Changing);
            EXPECT_TRUE(never.bytes.empty());
            EXPECT_EQ(opened, files::kReadsOfAChangingFile);
        } else {
            EXPECT_EQ(never.outcome, WholeFile::Outcome::Read);
        }
    }
}

} // namespace
