// Saves that POSIX permissions and links refuse, run as a user other than
// root.
#include "child_process.h"
#include "file_commands_fixture.h"
#include "file_test_doubles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <set>
#include <string>
#include <sys/stat.h>

using testing_support::FileCommands;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

TEST(SaveFile, TargetsASaveMustNotReplaceShowTheMessageAndStayAsTheyWere) {
    // Run as a user other than root, as the program is: root may write
    // every file. The folder is open to that user.
    namespace fs = std::filesystem;
    constexpr auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make; // makes "perm.txt" in the folder
        std::string oldFile;                       // the file whose bytes must stay, if any
        bool needsRoot = false;
    };
    const auto writeOld = [](const fs::path& path, fs::perms mode) {
        writeBytes(path, "the old permanence");
        fs::permissions(path, mode);
    };
    const Case cases[] = {
        {"own file without write permission",
         [&](const fs::path& folder) {
             writeOld(folder / "perm.txt", readOnly);
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown((folder / "perm.txt").c_str(), testing_support::kUnprivilegedUser,
                                   testing_support::kUnprivilegedGroup),
                           0);
             }
         },
         "perm.txt"},
        {"another user's file that only its owner may write",
         [&](const fs::path& folder) { writeOld(folder / "perm.txt", readOnly | fs::perms::owner_write); },
         "perm.txt", true},
        {"link to a file without write permission",
         [&](const fs::path& folder) {
             writeOld(folder / "real.txt", readOnly);
             fs::create_symlink("real.txt", folder / "perm.txt");
         },
         "real.txt"},
        {"loop of links",
         [](const fs::path& folder) {
             fs::create_symlink("other.txt", folder / "perm.txt");
             fs::create_symlink("perm.txt", folder / "other.txt");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << '\n';
            continue;
        }
        TempFolder folder;
        fs::permissions(folder.path(), fs::perms::all);
        c.make(folder.path());
        const std::set<std::string> before = folder.names();
        const bool wasLink = fs::is_symlink(folder / "perm.txt");

        const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
            if (!testing_support::dropRootPrivileges())
                return;
            FileCommands f;
            f.applyRotation("5");
            f.enter({17, 5, 32});
            f.form.fileNameLabel.setText("earlier.txt");
            f.dialog.answers.push_back({folder / "perm.txt", "perm.txt"});
            f.commands.savePermanence();
            ASSERT_EQ(f.messages.shown.size(), 1u);
            EXPECT_EQ(f.messages.shown[0], testing_support::kSaveFailedMessage);
            EXPECT_EQ(f.form.fileNameLabel.text(), "earlier.txt");
        });
        EXPECT_TRUE(outcome.ended && outcome.exitCode == 0) << "the save in the child failed, see above";
        EXPECT_EQ(folder.names(), before);
        EXPECT_EQ(fs::is_symlink(folder / "perm.txt"), wasLink);
        if (!c.oldFile.empty()) {
            EXPECT_EQ(readBytes(folder / c.oldFile), "the old permanence");
        }
    }
}
