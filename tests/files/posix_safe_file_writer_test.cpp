// The safe save where POSIX systems differ from Windows: links, named pipes
// and devices, owners and permission bits, and the length of a name in bytes.
#include "child_process.h"
#include "file_test_doubles.h"
#include "files/safe_file_writer.h"
#include "save_error_names.h"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>
#include <vector>

using files::SafeFileWriter;
using files::SaveError;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

namespace {

const std::string kShortContent = "new permanence";

std::string kindName(std::filesystem::file_type kind) {
    using Kind = std::filesystem::file_type;
    switch (kind) {
    case Kind::regular:
        return "regular file";
    case Kind::directory:
        return "folder";
    case Kind::symlink:
        return "link";
    case Kind::fifo:
        return "named pipe";
    case Kind::character:
        return "device";
    case Kind::not_found:
        return "nothing";
    default:
        return "other";
    }
}

} // namespace

TEST(SafeFileWriter, ReplacesTheFileBehindALink) {
    TempFolder folder;
    writeBytes(folder / "real.txt", "old");
    std::filesystem::create_symlink("real.txt", folder / "link.txt");

    ASSERT_EQ(SafeFileWriter().write(folder / "link.txt", "new"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readBytes(folder / "real.txt"), "new");
}

TEST(SafeFileWriter, NamesUpToTheSystemLimitSave) {
    // The temporary name must not grow with the target's: every name the
    // file system takes can be saved, also over an existing file.
    for (std::size_t length : {200, 242, 250, 255}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (existing ? " bytes, over an existing file" : " bytes"));
            TempFolder folder;
            const std::string name = std::string(length - 4, 'p') + ".txt";
            if (existing)
                writeBytes(folder / name, "old");
            ASSERT_EQ(SafeFileWriter().write(folder / name, kShortContent), std::nullopt);
            EXPECT_EQ(readBytes(folder / name), kShortContent);
            EXPECT_EQ(folder.names(), std::set<std::string>{name});
        }
    }
    TempFolder folder;
    EXPECT_EQ(SafeFileWriter().write(folder / (std::string(252, 'p') + ".txt"), "x"), SaveError::PathUnusable)
        << "256 bytes";
    EXPECT_TRUE(folder.names().empty());
}

TEST(SafeFileWriter, KeepsTheOwnerGroupAndModeOfTheReplacedFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempFolder folder;
    const auto target = folder / "perm.txt";
    writeBytes(target, "old");
    ASSERT_EQ(
        ::chown(target.c_str(), testing_support::kUnprivilegedUser, testing_support::kUnprivilegedGroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);

    ASSERT_EQ(SafeFileWriter().write(target, kShortContent), std::nullopt);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, testing_support::kUnprivilegedUser);
    EXPECT_EQ(st.st_gid, testing_support::kUnprivilegedGroup);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(readBytes(target), kShortContent);
}

TEST(SafeFileWriter, WritesTheFileADanglingLinkPointsTo) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> links; // link -> what it holds
        std::string chosen;
        std::string written;
    };
    const Case cases[] = {
        {"link beside its target", {{"link.txt", "new.txt"}}, "link.txt", "new.txt"},
        {"relative to the link's folder",
         {{"links/link.txt", "../data/new.txt"}},
         "links/link.txt",
         "data/new.txt"},
        {"chain of links",
         {{"a.txt", "links/b.txt"}, {"links/b.txt", "../data/c.txt"}},
         "a.txt",
         "data/c.txt"},
        {"absolute link", {{"links/link.txt", "/absolute"}}, "links/link.txt", "data/absolute.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::create_directory(folder / "links");
        std::filesystem::create_directory(folder / "data");
        for (const auto& [link, content] : c.links) {
            const std::string target =
                content == "/absolute" ? (folder / "data" / "absolute.txt").string() : content;
            std::filesystem::create_symlink(target, folder / link);
        }

        ASSERT_EQ(SafeFileWriter().write(folder / c.chosen, kShortContent), std::nullopt);
        EXPECT_EQ(readBytes(folder / c.written), kShortContent);
        for (const auto& [link, content] : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link << " is still a link";
    }
}

TEST(SafeFileWriter, RefusesLinkLoopsAndTargetsThatAreNoRegularFile) {
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        std::function<void(const TempFolder&)> make; // makes "perm.txt" and what it needs
        SaveError error;
        bool needsRoot;
    };
    const Case cases[] = {
        {"folder", [](const TempFolder& f) { fs::create_directory(f / "perm.txt"); },
         SaveError::TargetNotRegularFile, false},
        {"named pipe", [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / "perm.txt").c_str(), 0644), 0); },
         SaveError::TargetNotRegularFile, false},
        {"device like /dev/null",
         [](const TempFolder& f) {
             ASSERT_EQ(::mknod((f / "perm.txt").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
         },
         SaveError::TargetNotRegularFile, true},
        {"link to a named pipe",
         [](const TempFolder& f) {
             ASSERT_EQ(::mkfifo((f / "pipe").c_str(), 0644), 0);
             fs::create_symlink("pipe", f / "perm.txt");
         },
         SaveError::TargetNotRegularFile, false},
        {"link to a folder",
         [](const TempFolder& f) {
             fs::create_directory(f / "folder");
             fs::create_symlink("folder", f / "perm.txt");
         },
         SaveError::TargetNotRegularFile, false},
        {"link to a folder's path, with its closing slash",
         [](const TempFolder& f) {
             fs::create_directory(f / "folder");
             fs::create_symlink("folder/", f / "perm.txt");
         },
         SaveError::NoFileName, false},
        {"link to itself", [](const TempFolder& f) { fs::create_symlink("perm.txt", f / "perm.txt"); },
         SaveError::LinkLoop, false},
        {"loop of two links",
         [](const TempFolder& f) {
             fs::create_symlink("other.txt", f / "perm.txt");
             fs::create_symlink("perm.txt", f / "other.txt");
         },
         SaveError::LinkLoop, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << '\n';
            continue;
        }
        TempFolder folder;
        c.make(folder);
        const std::set<std::string> before = folder.names();
        std::map<std::string, std::string> kinds;
        for (const std::string& name : before)
            kinds[name] = kindName(fs::symlink_status(folder / name).type());

        EXPECT_EQ(SafeFileWriter().write(folder / "perm.txt", kShortContent), c.error);
        EXPECT_EQ(folder.names(), before) << "nothing added, nothing removed";
        for (const std::string& name : before)
            EXPECT_EQ(kindName(fs::symlink_status(folder / name).type()), kinds[name]) << name;
    }
}

TEST(SafeFileWriter, NamesWhyAUserCannotSaveOnTheWayThere) {
    // Run as a user other than root, as the program is: root may write and
    // search every folder. The modes refuse even the owner.
    namespace fs = std::filesystem;
    struct Case {
        std::string name;
        std::function<void(const TempFolder&)> make;
        std::string chosen;
        SaveError error;
        std::string oldFile = {}; // a file whose bytes must stay, if any
    };
    const Case cases[] = {
        {"folder that takes no new file",
         [](const TempFolder& f) {
             fs::create_directory(f / "locked");
             fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
         },
         "locked/perm.txt", SaveError::FolderNotWritable},
        {"folder that takes no new file, over a file everyone may write",
         [](const TempFolder& f) {
             fs::create_directory(f / "locked");
             writeBytes(f / "locked" / "perm.txt", "old");
             fs::permissions(f / "locked" / "perm.txt", fs::perms::all);
             fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
         },
         "locked/perm.txt", SaveError::FolderNotWritable, "locked/perm.txt"},
        {"file nobody may write",
         [](const TempFolder& f) {
             writeBytes(f / "perm.txt", "old");
             fs::permissions(f / "perm.txt", fs::perms::owner_read | fs::perms::others_read);
         },
         "perm.txt", SaveError::TargetNotWritable, "perm.txt"},
        {"folder nobody may search",
         [](const TempFolder& f) {
             fs::create_directory(f / "closed");
             fs::permissions(f / "closed", fs::perms::none);
         },
         "closed/perm.txt", SaveError::PathUnusable},
        {"file where a folder should be", [](const TempFolder& f) { writeBytes(f / "file.txt", "old"); },
         "file.txt/perm.txt", SaveError::PathUnusable},
        {"loop of links where a folder should be",
         [](const TempFolder& f) { fs::create_symlink("loop", f / "loop"); }, "loop/perm.txt",
         SaveError::LinkLoop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::permissions(folder.path(), fs::perms::all);
        c.make(folder);
        const std::set<std::string> before = folder.names();
        const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
            if (testing_support::dropRootPrivileges()) {
                EXPECT_EQ(SafeFileWriter().write(folder / c.chosen, kShortContent), c.error);
            }
        });
        EXPECT_TRUE(outcome.ended && outcome.exitCode == 0) << "the save in the child failed, see above";
        EXPECT_EQ(folder.names(), before);
        for (const char* name : {"locked", "closed"}) {
            std::error_code ec; // only there in some cases; opened again for the folder's removal
            fs::permissions(folder / name, fs::perms::all, ec);
        }
        if (!c.oldFile.empty()) {
            EXPECT_EQ(readBytes(folder / c.oldFile), "old");
        }
    }
}

// A writable file of another user, or of a group the saver is not in, keeps
// its owner, its group and its mode: a file put in its place could have
// neither, so it is written in place, after a copy beside it.
TEST(SafeFileWriter, AFileOfAnotherOwnerKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
    };
    constexpr uid_t kOtherUser = 4321;
    constexpr gid_t kOtherGroup = 4321;
    const Case cases[] = {
        {"another user's file", kOtherUser, testing_support::kUnprivilegedGroup},
        {"the saver's file in another group", testing_support::kUnprivilegedUser, kOtherGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
        const auto target = folder / "perm.txt";
        writeBytes(target, "old");
        ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0666), 0);

        const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
            if (testing_support::dropRootPrivileges()) {
                EXPECT_EQ(SafeFileWriter().write(target, kShortContent), std::nullopt);
            }
        });
        EXPECT_TRUE(outcome.ended && outcome.exitCode == 0) << "the save in the child failed, see above";
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(readBytes(target), kShortContent);
        EXPECT_EQ(folder.names(), std::set<std::string>{"perm.txt"}) << "no copy left";
    }
}

// Where the copy that writing in place needs cannot be made, the save is
// refused and changes nothing: a file with a second name that the saver may
// write but not read, in a folder that takes new files.
TEST(SafeFileWriter, AFileThatCanOnlyBeWrittenInPlaceWithoutACopyIsRefused) {
    TempFolder folder;
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    const testing_support::ChildOutcome outcome = testing_support::runInChild([&] {
        if (!testing_support::dropRootPrivileges())
            return;
        const auto target = folder / "perm.txt";
        writeBytes(target, "old");
        std::filesystem::create_hard_link(target, folder / "zweiter Name.txt");
        ASSERT_EQ(::chmod(target.c_str(), 0200), 0);
        EXPECT_EQ(SafeFileWriter().write(target, kShortContent), SaveError::TargetNotReadable);
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        EXPECT_EQ(readBytes(target), "old");
        EXPECT_EQ(std::filesystem::hard_link_count(target), 2u);
        EXPECT_EQ(folder.names(), (std::set<std::string>{"perm.txt", "zweiter Name.txt"}));
    });
    EXPECT_TRUE(outcome.ended && outcome.exitCode == 0) << "see the failures of the child above";
}
